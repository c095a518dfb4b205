// The block property dialogs through their dispatcher, offscreen: every
// kind opens its dialog with the block's values, OK writes the edited
// values back with one undo step, Cancel changes nothing; refusals, the
// expression editors' tokens and menu, and the record-and-play drive.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "editor/BlockDialog.h"
#include "editor/BlockProperties.h"
#include "editor/DisplayDialogs.h"
#include "editor/ExpressionDialogs.h"
#include "editor/LinkStatic.h"
#include "editor/PlayDialog.h"
#include "document/HeadlessProgramHost.h"
#include "program/Ports.h"
#include "program/Release.h"
#include "document/VendrelDoc.h"
#include "tests/gui/ScriptedServices.h"

namespace {

// Controls are found by object name, which is the decimal form of the numeric id. A missing or
// wrongly typed control stops the whole run through qFatal, so callers can dereference the result
// without checking.
template <class Widget>
Widget* Control(QWidget& dialog, int id) {
  Widget* widget = dialog.findChild<Widget*>(QString::number(id));
  if (widget == nullptr) qFatal("no control %d", id);
  return widget;
}

QLineEdit* Edit(QWidget& d, int id) { return Control<QLineEdit>(d, id); }
QComboBox* Combo(QWidget& d, int id) { return Control<QComboBox>(d, id); }
QCheckBox* Box(QWidget& d, int id) { return Control<QCheckBox>(d, id); }
// Typing the lookup as QAbstractButton lets one helper reach push, radio and check buttons alike.
QAbstractButton* Button(QWidget& d, int id) { return Control<QAbstractButton>(d, id); }
QPlainTextEdit* TextEdit(QWidget& d, int id) { return Control<QPlainTextEdit>(d, id); }

// The dispatcher's host over a real document: it counts what it is asked.
class RecordingHost : public DocumentBlockPropertiesHost {
 public:
  using DocumentBlockPropertiesHost::DocumentBlockPropertiesHost;
  // A null parent keeps every dialog top-level, so each one can be shown and checked offscreen on
  // its own.
  QWidget* DialogParent() override { return nullptr; }
  // The call is counted and then passed on, so the real document still records the undo step that
  // the tests later restore.
  bool PushUndoSnapshot() override {
    ++snapshots;
    return DocumentBlockPropertiesHost::PushUndoSnapshot();
  }
  void UpdateProgramText() override {
    ++textUpdates;
    DocumentBlockPropertiesHost::UpdateProgramText();
  }
  // The index is only recorded and no program is shown; the call tests compare this list.
  void ShowCalledProgram(int index) override { calledPrograms.push_back(index); }
  // This is only counted. Every EditBlockProperties call in these tests expects exactly one
  // refresh, whether or not a dialog ran and whether OK or Cancel closed it.
  void RefreshCurrentBlockText() override { ++refreshes; }

  int snapshots = 0;
  int textUpdates = 0;
  int refreshes = 0;
  std::vector<int> calledPrograms;
};

// A new document holding one block of the kind (with the companions its
// structure needs); the block is found again by its position.
struct Document {
  // Declared before doc because doc is built from it; members are constructed in declaration
  // order.
  HeadlessProgramHost host;
  CVendrelDoc doc{host};
  std::size_t position = 0;

  explicit Document(std::int32_t kind) {
    doc.OnNewDocument();
    BlockList& program = *doc.m_programs.front();
    // Structural kinds come with the compound that makes them.
    std::int32_t carrier = kind;
    // Join and empty blocks only exist inside an if, a loop end inside a forever, and a do end
    // inside a do. So the compound is inserted after the program's first block, and the wanted
    // kind is then looked for among the blocks it brought.
    if (kind == BLOCK_JOIN || kind == BLOCK_EMPTY) carrier = BLOCK_IF;
    if (kind == BLOCK_LOOP_END) carrier = BLOCK_FOREVER;
    if (kind == BLOCK_DO_END) carrier = BLOCK_DO;
    // A new document already holds start and end blocks, so nothing is inserted for them.
    if (kind != BLOCK_START && kind != BLOCK_END) {
      if (doc.InsertBlockAfter(program.front().get(), carrier, nullptr) == nullptr) qFatal("cannot insert %d", kind);
    }
    // The first block of the kind wins. Block() reads through this index every time, so an
    // insertion in front of it would make Block() return a different block.
    for (position = 0; position < program.size() && program[position]->m_nKind != kind; ++position) {
    }
    if (position == program.size()) qFatal("no block of kind %d", kind);
  }
  CBlock& Block() { return *(*doc.m_programs.front())[position]; }
};

// These are the five block fields the dialogs write. Designated initialisers in the rows leave
// every unnamed field at zero or empty.
struct Values {
  std::int32_t param = 0;
  float real = 0;
  std::int32_t flags = 0;
  std::int32_t port = 0;
  std::string name{};
};

// All five fields are written, so fields a row leaves out are reset to zero before the dialog
// opens and must also be zero afterwards.
void Set(CBlock& block, const Values& v) {
  block.m_nParam = v.param;
  block.m_fParam = v.real;
  block.m_nVarFlags = v.flags;
  block.m_nPort = v.port;
  block.m_strName = v.name;
}

Values Get(const CBlock& block) {
  return {block.m_nParam, block.m_fParam, block.m_nVarFlags, block.m_nPort, block.m_strName};
}

// Floats compare exactly, so a dialog that formats a real into an edit and parses it back must
// return the very same float.
bool operator==(const Values& a, const Values& b) {
  return a.param == b.param && a.real == b.real && a.flags == b.flags && a.port == b.port && a.name == b.name;
}

// This is only used in QVERIFY2 failure messages, to print what the block actually holds.
QString Describe(const Values& v) {
  return QStringLiteral("param %1 real %2 flags %3 port %4 name \"%5\"")
      .arg(v.param)
      .arg(double(v.real))
      .arg(v.flags)
      .arg(v.port)
      .arg(QString::fromStdString(v.name));
}

// Token buttons insert at the caret, so rows that append text move the caret to the end first.
void SetCaretToEnd(QPlainTextEdit* edit) {
  QTextCursor cursor = edit->textCursor();
  cursor.movePosition(QTextCursor::End);
  edit->setTextCursor(cursor);
}

// One kind: its values, what its dialog shows, what the user changes and
// what OK stores.
struct Row {
  const char* name;
  std::int32_t kind;
  Values before;
  // shows checks what the dialog displays for before; edit changes controls as a user would; after
  // is what OK must leave in the block.
  std::function<void(BlockDialog&)> shows;
  std::function<void(BlockDialog&)> edit;
  Values after;
};

// A function-local static keeps the rows and their lambdas alive for the whole run. The data
// functions store only an index, and Runner captures a row by reference.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"code", 59, {.name = "a;\r\nb;"},
       [](BlockDialog& d) { QCOMPARE(TextEdit(d, 1151)->toPlainText(), QStringLiteral("a;\nb;")); },
       [](BlockDialog& d) { TextEdit(d, 1151)->setPlainText(QStringLiteral("x;\ny;")); },
       {.name = "x;\r\ny;"}},
      {"if", 18, {.name = "通用变量1>1"},
       [](BlockDialog& d) { QCOMPARE(TextEdit(d, 1009)->toPlainText(), QStringLiteral("通用变量1>1")); },
       [](BlockDialog& d) {
         // The caret starts at the end of "通用变量1>1", so "<-" removes the final 1 and "2" is
         // appended, giving "通用变量1>2".
         Button(d, 1039)->click();  // "<-" at the end
         Button(d, 1011)->click();  // "2"
       },
       {.name = "通用变量1>2"}},
      {"while", 19, {.name = "a<1"}, [](BlockDialog& d) { QCOMPARE(TextEdit(d, 1009)->toPlainText(), QStringLiteral("a<1")); },
       [](BlockDialog& d) { Button(d, 1041)->click(); }, {.name = "a<1&&"}},
      {"do end", 30, {.name = "a<1"}, [](BlockDialog& d) { QCOMPARE(d.windowTitle(), QStringLiteral("条件表达式")); },
       [](BlockDialog& d) { Button(d, 1042)->click(); }, {.name = "a<1||"}},
      {"assignment", 13, {.param = 12, .name = "1"},
       [](BlockDialog& d) {
         // The stored parameter is the combo index: param 12 selects the entry shown here, and
         // choosing index 3 stores 3.
         QCOMPARE(Combo(d, 1006)->currentText(), QStringLiteral("串口输出变量3"));
         QCOMPARE(TextEdit(d, 1009)->toPlainText(), QStringLiteral("1"));
       },
       [](BlockDialog& d) {
         Combo(d, 1006)->setCurrentIndex(3);
         // Without the caret at the end, "+" and "2" would land elsewhere instead of following "1"
         // to give "1+2".
         SetCaretToEnd(TextEdit(d, 1009));
         Button(d, 1030)->click();  // "+"
         Button(d, 1011)->click();  // "2"
       },
       {.param = 3, .name = "1+2"}},
      {"track sensor", 0, {.param = 7, .port = 17},
       [](BlockDialog& d) {
         // The stored port combines the port combo, box 1038 and combo 1155. Port 17 shows P5 with
         // the box checked, and index 2 with the box cleared stores 8.
         QCOMPARE(Combo(d, 1006)->currentIndex(), 3);  // brought into its group of four
         QCOMPARE(Combo(d, 1154)->currentText(), QStringLiteral("P5"));
         QVERIFY(Box(d, 1038)->isChecked());
         QCOMPARE(Combo(d, 1155)->currentText(), QStringLiteral("B"));
         QVERIFY(!Control<QLabel>(d, 1161)->isVisible());
       },
       [](BlockDialog& d) {
         Combo(d, 1154)->setCurrentIndex(2);
         Box(d, 1038)->setChecked(false);
       },
       {.param = 3, .port = 8}},
      {"serial read", 64, {.param = 1, .port = 2},
       [](BlockDialog& d) {
         // The port cannot be chosen here. The combo shows P8 and is disabled, and OK stores port
         // 7 even though the block held 2.
         QCOMPARE(Combo(d, 1154)->currentText(), QStringLiteral("P8"));
         QVERIFY(!Combo(d, 1154)->isEnabled());
         QVERIFY(!Box(d, 1038)->isVisible());
         QVERIFY(!Control<QLabel>(d, 1161)->isVisible());
       },
       [](BlockDialog&) {}, {.param = 1, .port = 7}},
      {"chroma", 34, {.port = 3},
       [](BlockDialog& d) {
         // Port 3 selects index 3 and index 5 stores 5; combo 1006 offers a single entry.
         QCOMPARE(Combo(d, 1154)->currentIndex(), 3);
         QCOMPARE(Combo(d, 1006)->count(), 1);
       },
       [](BlockDialog& d) { Combo(d, 1154)->setCurrentIndex(5); }, {.port = 5}},
      {"serial init", 63, {.param = 1, .port = 4},
       [](BlockDialog& d) {
         // The baud index is stored as the parameter, and the port is written back unchanged.
         QCOMPARE(Combo(d, 1033)->currentText(), QStringLiteral("9600"));
         QCOMPARE(Combo(d, 1006)->currentText(), QStringLiteral("P8"));
       },
       [](BlockDialog& d) { Combo(d, 1033)->setCurrentIndex(5); }, {.param = 5, .port = 4}},
      {"fast motor", 4, {.param = 50, .real = 2, .flags = 2},
       [](BlockDialog& d) {
         // With flags 2, box 1088 is checked, the real picks the variable in combo 1033 and edit
         // 1010 is hidden. Clearing the box makes the real come from edit 1010, so OK stores 75
         // with flags 0.
         QCOMPARE(d.windowTitle(), QStringLiteral("高速电机"));
         QCOMPARE(Control<QSlider>(d, 1003)->value(), 50);
         QCOMPARE(Edit(d, 1009)->text(), QStringLiteral("50"));
         QVERIFY(Box(d, 1088)->isChecked());
         QCOMPARE(Combo(d, 1033)->currentText(), QStringLiteral("通用变量3"));
         QVERIFY(!Edit(d, 1010)->isVisible());
         QVERIFY(!Control<QSlider>(d, 1005)->isEnabled());
       },
       [](BlockDialog& d) {
         // The speed slider goes below zero, and its value is stored directly as the parameter.
         Control<QSlider>(d, 1003)->setValue(-30);
         Box(d, 1088)->setChecked(false);
         Edit(d, 1010)->setText(QStringLiteral("75"));
       },
       {.param = -30, .real = 75}},
      {"slow motor", 5, {.param = 1, .real = 10, .flags = 1},
       [](BlockDialog& d) {
         // With flags 1, the parameter is the index of the variable in combo 1006. Choosing index
         // 9 stores 9, while the real stays at the 10 shown in edit 1010.
         QCOMPARE(d.windowTitle(), QStringLiteral("低速电机"));
         QCOMPARE(Combo(d, 1006)->currentText(), QStringLiteral("通用变量2"));
         QCOMPARE(Edit(d, 1010)->text(), QStringLiteral("10"));
       },
       [](BlockDialog& d) { Combo(d, 1006)->setCurrentIndex(9); }, {.param = 9, .real = 10, .flags = 1}},
      {"forward", 7, {.param = 100, .real = 1.5f},
       [](BlockDialog& d) {
         QCOMPARE(d.windowTitle(), QStringLiteral("直行"));
         QCOMPARE(Control<QLabel>(d, 1043)->text(), QStringLiteral("直行时间(秒):"));
         // A real of 1.5 is shown as "1.5"; 600 is the highest value the dialog accepts.
         QCOMPARE(Edit(d, 1010)->text(), QStringLiteral("1.5"));
       },
       [](BlockDialog& d) { Edit(d, 1010)->setText(QStringLiteral("600")); }, {.param = 100, .real = 600}},
      {"turn", 8, {.param = 80, .real = 4, .flags = 2},
       [](BlockDialog& d) {
         QCOMPARE(d.windowTitle(), QStringLiteral("转向"));
         // The real 4 selects index 4 of combo 1033.
         QCOMPARE(Combo(d, 1033)->currentIndex(), 4);
       },
       [](BlockDialog& d) {
         Box(d, 1088)->setChecked(false);
         // Clearing box 1088 resets the time edit to "0" rather than showing the variable index,
         // so OK stores real 0 and the typed -20 as the parameter.
         QCOMPARE(Edit(d, 1010)->text(), QStringLiteral("0"));
         Edit(d, 1009)->setText(QStringLiteral("-20"));
       },
       {.param = -20, .real = 0}},
      {"generic motor", 37, {.param = 100, .port = 2},
       [](BlockDialog& d) {
         QCOMPARE(Combo(d, 1033)->currentText(), QStringLiteral("M3"));
         QCOMPARE(Control<QSlider>(d, 1003)->value(), 100);
       },
       [](BlockDialog& d) {
         // Checking box 1038 zeroes and disables the speed slider, so OK stores parameter 0 with
         // flags 1.
         Box(d, 1038)->setChecked(true);
         QCOMPARE(Control<QSlider>(d, 1003)->value(), 0);
         QVERIFY(!Control<QSlider>(d, 1003)->isEnabled());
       },
       {.param = 0, .flags = 1, .port = 2}},
      {"music", 9, {.port = 2, .name = "8|16|0|1"},
       [](BlockDialog& d) {
         // The name holds one note per comma-separated item, each with four "|" fields, and each
         // note becomes one list entry.
         QCOMPARE(Control<QListWidget>(d, 1126)->count(), 1);
         QCOMPARE(Combo(d, 1006)->currentText(), QStringLiteral("P3"));
       },
       [](BlockDialog& d) {
         // The choices made here produce both the list text and the stored note; "添加" appends that
         // note after a comma.
         Button(d, 1100)->click();  // middle 1
         Box(d, 1131)->setChecked(true);
         Box(d, 1132)->setChecked(true);
         Button(d, 1127)->click();  // "添加"
         QCOMPARE(Control<QListWidget>(d, 1126)->item(1)->text(), QStringLiteral("中音1     中1又1/2拍"));
       },
       {.port = 2, .name = "8|16|0|1,8|24|0|1"}},
      {"pen", 32, {.param = 1},
       [](BlockDialog& d) {
         QVERIFY(Button(d, 1008)->isChecked());
         // In this release the pen dialog hides button 1007, and button 1080 stores 2.
         QVERIFY(!Button(d, 1007)->isVisible());
       },
       [](BlockDialog& d) { Button(d, 1080)->click(); }, {.param = 2}},
      {"colour lamp", 60, {.param = 2, .port = 3},
       [](BlockDialog& d) {
         QCOMPARE(Combo(d, 1033)->currentText(), QStringLiteral("绿色"));
         // The port entry text ends in a space, and the comparison is exact, so the space must
         // stay.
         QCOMPARE(Combo(d, 1006)->currentText(), QStringLiteral("P4 "));
       },
       [](BlockDialog& d) { Combo(d, 1033)->setCurrentIndex(7); }, {.param = 7, .port = 3}},
      {"light", 10, {.param = 1, .port = 5},
       [](BlockDialog& d) {
         QVERIFY(Button(d, 1008)->isChecked());
         QCOMPARE(Combo(d, 1154)->currentText(), QStringLiteral("P2"));
         QCOMPARE(Combo(d, 1155)->currentText(), QStringLiteral("B"));
         QVERIFY(!Box(d, 1039)->isVisible());
       },
       [](BlockDialog& d) { Button(d, 1007)->click(); }, {.param = 0, .port = 5}},
      {"relay", 39, {.param = 3},
       [](BlockDialog& d) {
         // The level combo stays hidden until box 1039 is checked. Pressing 1007 turns the
         // parameter 3 into 2.
         QVERIFY(Button(d, 1008)->isChecked());
         QCOMPARE(Combo(d, 1033)->currentText(), QStringLiteral("低电压有效"));
         QVERIFY(!Combo(d, 1033)->isVisible());
         Box(d, 1039)->setChecked(true);  // "高级" shows the level
         QVERIFY(Combo(d, 1033)->isVisible());
       },
       [](BlockDialog& d) { Button(d, 1007)->click(); }, {.param = 2}},
      {"delay", 16, {.param = 2, .real = 3, .flags = 1},
       [](BlockDialog& d) {
         QCOMPARE(Combo(d, 1006)->currentText(), QStringLiteral("通用变量3"));
         // With flags 1, the delay comes from the variable in combo 1006 and the number edit is
         // hidden.
         QVERIFY(!Edit(d, 1009)->isVisible());
       },
       [](BlockDialog& d) {
         Box(d, 1038)->setChecked(false);
         QVERIFY(Edit(d, 1009)->isVisible());
         // The edit does not show the block's real 3 but starts at "0", and OK then stores the
         // typed 2.5 with flags 0 and the parameter kept at 2.
         QCOMPARE(Edit(d, 1009)->text(), QStringLiteral("0"));
         Edit(d, 1009)->setText(QStringLiteral("2.5"));
       },
       {.param = 2, .real = 2.5f}},
      {"repeat", 20, {.param = 10},
       [](BlockDialog& d) {
         QCOMPARE(Edit(d, 1009)->text(), QStringLiteral("10"));
         // A repeat count of 100 is the largest accepted value, and the variable combo is hidden
         // in this release.
         QVERIFY(!Combo(d, 1006)->isVisible());
       },
       [](BlockDialog& d) { Edit(d, 1009)->setText(QStringLiteral("100")); }, {.param = 100}},
      {"LED display", 54, {.param = 52, .port = 1},
       [](BlockDialog& d) {
         // Parameter 52 is shown by name in label 1175. Choosing menu item 10002 stores parameter
         // 2, and the port is kept.
         QCOMPARE(Control<CWWWStatic>(d, 1175)->text(), QStringLiteral("通用变量1"));
         QCOMPARE(Combo(d, 1033)->currentText(), QStringLiteral("P2"));
       },
       [](BlockDialog& d) { static_cast<CViewVar&>(d).OnVariableChosen(10002); }, {.param = 2, .port = 1}},
      {"record and play", 55, {.param = 8, .port = 3, .name = "a.mp3"},
       [](BlockDialog& d) {
         // Parameter 8 shows as "80" in combo 1154 and index 10 stores 10. As in serial read, the
         // port combo shows P8 disabled and OK stores port 7.
         QCOMPARE(Combo(d, 1154)->currentText(), QStringLiteral("80"));
         QCOMPARE(Combo(d, 1033)->currentText(), QStringLiteral("P8"));
         QVERIFY(!Combo(d, 1033)->isEnabled());
         QCOMPARE(Combo(d, 1006)->currentText(), QStringLiteral("a.mp3"));
       },
       [](BlockDialog& d) { Combo(d, 1154)->setCurrentIndex(10); }, {.param = 10, .port = 7, .name = "a.mp3"}},
      {"LCD display", 57, {.param = 5, .real = 1},
       [](BlockDialog& d) {
         QVERIFY(Button(d, 1008)->isChecked());
         // Real 1 checks button 1008 and button 1081 stores real 3; the parameter selects the name
         // in label 1175.
         QCOMPARE(Control<CWWWStatic>(d, 1175)->text(), QStringLiteral("光感变量"));
       },
       [](BlockDialog& d) { Button(d, 1081)->click(); }, {.param = 5, .real = 3}},
  };
  return rows;
}

// The earlier release's dialog variants, worked like a user there.
const std::vector<Row>& EarlierRows() {
  // These rows run under Release::Earlier, where the same kinds open older dialog variants with
  // other lists and controls.
  static const std::vector<Row> rows = {
      {"assignment", 13, {.param = 2, .name = "1"},
       [](BlockDialog& d) {
         // Here the variable names come from the 78-entry combo 1033 instead of the menu label,
         // and the target combo has 14 entries.
         QCOMPARE(Combo(d, 1006)->count(), 14);
         QCOMPARE(Combo(d, 1006)->currentText(), QStringLiteral("通用变量3"));
         QVERIFY(Combo(d, 1033)->isVisible());
         QCOMPARE(Combo(d, 1033)->count(), 78);
         QVERIFY(!Control<CWWWStatic>(d, 1175)->isVisible());
       },
       [](BlockDialog& d) {
         SetCaretToEnd(TextEdit(d, 1009));
         // "使用变量" inserts the chosen name at the caret, which sits at the end. Then "<-" removes
         // the final character even though the caret was moved to the start, leaving "1通用变量".
         Combo(d, 1033)->setCurrentIndex(48);  // "通用变量1" in that release's order
         Button(d, 1032)->click();             // "使用变量"
         QCOMPARE(TextEdit(d, 1009)->toPlainText(), QStringLiteral("1通用变量1"));
         TextEdit(d, 1009)->moveCursor(QTextCursor::Start);
         Button(d, 1039)->click();  // "<-" takes the last character wherever the caret is
       },
       {.param = 2, .name = "1通用变量"}},
      {"LED display", 54, {.param = 62, .port = 1},
       [](BlockDialog& d) {
         // In this release the parameter is the index into the 78 names: 62 shows "颜色变量1", and
         // index 47 stores 47.
         QVERIFY(Combo(d, 1006)->isVisible());
         QCOMPARE(Combo(d, 1006)->count(), 78);
         QCOMPARE(Combo(d, 1006)->currentText(), QStringLiteral("颜色变量1"));
         QVERIFY(!Control<CWWWStatic>(d, 1175)->isVisible());
       },
       [](BlockDialog& d) { Combo(d, 1006)->setCurrentIndex(47); }, {.param = 47, .port = 1}},
      {"LCD display", 57, {.param = 5, .real = 1},
       [](BlockDialog& d) {
         QCOMPARE(Combo(d, 1006)->currentText(), QStringLiteral("光感变量"));
         QVERIFY(Button(d, 1008)->isChecked());
       },
       [](BlockDialog& d) {
         // Index 57 is "通用变量10" and is stored as 57, while button 1081 sets the real to 3.
         Combo(d, 1006)->setCurrentIndex(57);
         QCOMPARE(Combo(d, 1006)->currentText(), QStringLiteral("通用变量10"));
         Button(d, 1081)->click();
       },
       {.param = 57, .real = 3}},
      {"voice play", 55, {.param = 8, .port = 3, .name = "a.mp3"},
       [](BlockDialog& d) {
         // Kind 55 opens a dialog with another title and another button text. Buttons 1170 and
         // 1106 are shown, with only 1170 enabled. No label may mention VX_PLAY, and OK still
         // stores port 7.
         QCOMPARE(d.windowTitle(), QStringLiteral("语音播放"));
         QCOMPARE(Button(d, 1090)->text(), QStringLiteral("系统"));
         QVERIFY(Button(d, 1170)->isVisible() && Button(d, 1106)->isVisible());
         QVERIFY(Button(d, 1170)->isEnabled() && !Button(d, 1106)->isEnabled());
         for (const QLabel* label : d.findChildren<QLabel*>()) QVERIFY(!label->text().contains("VX_PLAY"));
       },
       [](BlockDialog&) {}, {.param = 8, .port = 7, .name = "a.mp3"}},
      {"repeat", 20, {.param = 10},
       [](BlockDialog& d) {
         // The variable combo offers only "通用变量1". Checking box 1038 and choosing it stores
         // parameter 0 with flags 1, which drops the count of 10.
         QCOMPARE(Combo(d, 1006)->count(), 1);
         QCOMPARE(Combo(d, 1006)->itemText(0), QStringLiteral("通用变量1"));
       },
       [](BlockDialog& d) {
         Box(d, 1038)->setChecked(true);
         Combo(d, 1006)->setCurrentIndex(0);
       },
       {.param = 0, .flags = 1}},
      {"fast motor", 4, {.param = 50, .real = 20},
       [](BlockDialog& d) {
         // Both combos hold a single entry, so checking box 1088 stores flags 2 with real 0, the
         // index of that entry.
         QCOMPARE(Combo(d, 1006)->count(), 1);
         QCOMPARE(Combo(d, 1033)->count(), 1);
       },
       [](BlockDialog& d) { Box(d, 1088)->setChecked(true); }, {.param = 50, .real = 0, .flags = 2}},
      {"pen", 32, {.param = 1},
       [](BlockDialog& d) { QVERIFY(Button(d, 1007)->isVisible()); },
       [](BlockDialog& d) { Button(d, 1007)->click(); }, {.param = 0}},
  };
  return rows;
}

// Works the dialog like a user and presses OK or Cancel.
DialogRunner Runner(const Row& row, bool ok, int& runs) {
  // The row and the counter are captured by reference, which holds because the row lives in a
  // static table and EditBlockProperties runs the runner before the test returns. show() comes
  // first so the isVisible checks in shows hold. Buttons 1 and 2 are OK and Cancel, and result()
  // tells the dispatcher whether to write back.
  return [&row, ok, &runs](BlockDialog& dialog) {
    ++runs;
    dialog.show();
    row.shows(dialog);
    row.edit(dialog);
    if (ok) {
      Button(dialog, 1)->click();
    } else {
      Button(dialog, 2)->click();
    }
    return dialog.result();
  };
}

}  // namespace

// This lets Values be used as a QTest data column and read with QFETCH.
Q_DECLARE_METATYPE(Values)

class BlockDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The data directory points at the temporary folder the test object owns, and is set before
    // any dialog is built.
    qputenv("CORVAN_DATA_DIR", data_.path().toUtf8());
    g_deviceType = 2;
    // The volume list is replaced by an empty one, so play dialogs find no drive unless a test
    // installs its own list.
    PlayServices().volumes = [] {
      struct NoVolumes : VolumeList {
        std::vector<Volume> Volumes() const override { return {}; }
      };
      return std::make_unique<NoVolumes>();
    };
  }

  void okWritesBackWithOneUndoStep_data() { Kinds(); }
  // ScriptedServices collects the message boxes that would have been shown. After OK with valid
  // values that list must be empty.
  void okWritesBackWithOneUndoStep() {
    QFETCH(int, row);
    const Row& r = Rows()[static_cast<std::size_t>(row)];
    ScriptedServices services;
    Document document(r.kind);
    Set(document.Block(), r.before);
    RecordingHost host(document.doc);
    int runs = 0;
    EditBlockProperties(document.Block(), host, Runner(r, true, runs));
    QCOMPARE(runs, 1);
    QVERIFY2(services.messages->shown.isEmpty(), qPrintable(services.messages->shown.join('|')));
    QVERIFY2(Get(document.Block()) == r.after, qPrintable(Describe(Get(document.Block()))));
    QCOMPARE(host.snapshots, 1);
    QCOMPARE(host.textUpdates, 1);
    QCOMPARE(host.refreshes, 1);
    // The one undo step gives the block back as it was.
    QVERIFY(document.doc.RestoreSnapshot(false));
    QVERIFY2(Get(document.Block()) == r.before, qPrintable(Describe(Get(document.Block()))));
    QVERIFY(!document.doc.RestoreSnapshot(false));
  }

  void cancelChangesNothing_data() { Kinds(); }
  void cancelChangesNothing() {
    QFETCH(int, row);
    const Row& r = Rows()[static_cast<std::size_t>(row)];
    ScriptedServices services;
    Document document(r.kind);
    Set(document.Block(), r.before);
    RecordingHost host(document.doc);
    int runs = 0;
    EditBlockProperties(document.Block(), host, Runner(r, false, runs));
    QCOMPARE(runs, 1);
    QVERIFY2(Get(document.Block()) == r.before, qPrintable(Describe(Get(document.Block()))));
    QCOMPARE(host.snapshots, 0);
    QCOMPARE(host.textUpdates, 0);
    // Cancel may push nothing on the undo side, and the block must still hold the values it had
    // before.
    QVERIFY(!document.doc.HasSnapshot(false));
  }

  // OK without touching anything keeps the values; it is still one undo
  // step, except in the code dialog, whose unchanged text stores nothing.
  void okWithoutAChangeKeepsTheValues_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<Values>("values");
    QTest::addColumn<int>("snapshots");
    // Unchanged code text stores nothing and pushes no snapshot, whether it uses CRLF or a lone
    // LF; the lone LF is not turned into CRLF.
    QTest::newRow("code") << 59 << Values{.name = "a;\r\nb;"} << 0;
    QTest::newRow("code, lone LF kept") << 59 << Values{.name = "a;\nb;"} << 0;
    QTest::newRow("if") << 18 << Values{.name = "a>1"} << 1;
    // 0.1f, 0.25 and 2.5 must survive being shown in an edit and parsed back, and the ports 9 and
    // 12 must stay as they are.
    QTest::newRow("forward") << 7 << Values{.param = 100, .real = 0.1f} << 1;
    QTest::newRow("delay") << 16 << Values{.real = 0.25f} << 1;
    QTest::newRow("relay") << 39 << Values{.param = 3, .port = 9} << 1;
    QTest::newRow("music") << 9 << Values{.name = "1|2|3|1,4|5|6|1"} << 1;
    QTest::newRow("LCD fraction") << 57 << Values{.param = 3, .real = 2.5f} << 1;
  }
  void okWithoutAChangeKeepsTheValues() {
    QFETCH(int, kind);
    QFETCH(Values, values);
    QFETCH(int, snapshots);
    Document document(kind);
    Set(document.Block(), values);
    RecordingHost host(document.doc);
    // The dialog is accepted directly, without being shown or touched, so only its load and
    // write-back are tested.
    EditBlockProperties(document.Block(), host, [](BlockDialog& d) {
      d.accept();
      return d.result();
    });
    QVERIFY2(Get(document.Block()) == values, qPrintable(Describe(Get(document.Block()))));
    QCOMPARE(host.snapshots, snapshots);
    // Text updates follow snapshots one for one, so the code rows update no text at all.
    QCOMPARE(host.textUpdates, snapshots);
    QCOMPARE(host.refreshes, 1);
  }

  void kindsWithoutADialogChangeNothing() {
    // These kinds open no dialog: the runner is never called, nothing changes, yet the view is
    // still refreshed once.
    for (std::int32_t kind : {6, 14, 15, 17, 21, 22, 23, 24, 25, 26, 27, 28, 29}) {
      Document document(kind);
      const Values before = Get(document.Block());
      RecordingHost host(document.doc);
      int runs = 0;
      EditBlockProperties(document.Block(), host, [&runs](BlockDialog&) { return ++runs; });
      QCOMPARE(runs, 0);
      QVERIFY(Get(document.Block()) == before);
      QCOMPARE(host.snapshots, 0);
      QCOMPARE(host.refreshes, 1);
      QVERIFY(host.calledPrograms.empty());
    }
  }

  void callsShowTheCalledProgram() {
    // Both kinds are calls. The dispatcher passes m_nParam to ShowCalledProgram instead of opening
    // a dialog, and the block does not need to belong to the document.
    for (std::int32_t kind : {58, 1000}) {
      CBlock call(kind, 1, 0, 0, nullptr, nullptr);
      call.m_nParam = 3;
      HeadlessProgramHost programHost;
      CVendrelDoc doc(programHost);
      RecordingHost host(doc);
      int runs = 0;
      EditBlockProperties(call, host, [&runs](BlockDialog&) { return ++runs; });
      QCOMPARE(runs, 0);
      QCOMPARE(host.calledPrograms, std::vector<int>{3});
      QCOMPARE(host.snapshots, 0);
      QCOMPARE(host.refreshes, 1);
    }
  }

  // A refused value shows the range and keeps the dialog open; a value in
  // range then closes it.
  void outOfRangeNumbersAreRefused_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<QString>("message");
    QTest::newRow("forward 601") << 7 << 1010 << "601" << "600" << "请输入一个介于 0 和 600 之间的数。";
    QTest::newRow("turn 361") << 8 << 1010 << "361" << "360" << "请输入一个介于 0 和 360 之间的数。";
    QTest::newRow("turn below 0") << 8 << 1010 << "-1" << "0" << "请输入一个介于 0 和 360 之间的数。";
    QTest::newRow("delay 50.5") << 16 << 1009 << "50.5" << "50" << "请输入一个介于 0 和 50 之间的数。";
    QTest::newRow("delay no number") << 16 << 1009 << "1s" << "0.01" << "请输入一个介于 0 和 50 之间的数。";
    // The integer field also refuses a fraction such as "2.5" and text with no number such as
    // "1s", and shows its own message. The accepted values test the limits 600, 360, 0 and 50.
    QTest::newRow("repeat 101") << 20 << 1009 << "101" << "0" << "请输入一个介于 0 和 100 之间的整数。";
    QTest::newRow("repeat 2.5") << 20 << 1009 << "2.5" << "3" << "请输入一个介于 0 和 100 之间的整数。";
  }
  void outOfRangeNumbersAreRefused() {
    QFETCH(int, kind);
    QFETCH(int, edit);
    QFETCH(QString, refused);
    QFETCH(QString, accepted);
    QFETCH(QString, message);
    ScriptedServices services;
    Document document(kind);
    RecordingHost host(document.doc);
    EditBlockProperties(document.Block(), host, [&](BlockDialog& d) {
      d.show();
      QLineEdit* field = Edit(d, edit);
      field->setText(refused);
      Button(d, 1)->click();
      // QCOMPARE ends in a bare return on failure, and the runner must return an int. The checks
      // therefore sit in an immediately invoked lambda that returns void.
      [&] {
        QCOMPARE(services.messages->shown, QStringList{message});
        QVERIFY(d.isVisible());
        // A refusal keeps the dialog open and puts the focus back on the refused field.
        QCOMPARE(d.focusWidget(), field);
      }();
      field->setText(accepted);
      Button(d, 1)->click();
      return d.result();
    });
    // After the accepted value no second message appears, and one snapshot is pushed.
    QCOMPARE(services.messages->shown.size(), 1);
    QCOMPARE(host.snapshots, 1);
  }

  void conditionNeedsALogicalOperator() {
    ScriptedServices services;
    Document document(BLOCK_IF);
    Set(document.Block(), {.name = ""});
    RecordingHost host(document.doc);
    EditBlockProperties(document.Block(), host, [&](BlockDialog& d) {
      d.show();
      // "8" alone is refused for lacking a logical operator. With "!" put in front at the start,
      // "!8" is accepted and stored.
      Button(d, 1017)->click();  // "8"
      Button(d, 1)->click();
      [&] {
        QCOMPARE(services.messages->shown, QStringList{QStringLiteral("表达式缺少逻辑符号。")});
        QVERIFY(d.isVisible());
      }();
      auto* edit = TextEdit(d, 1009);
      edit->moveCursor(QTextCursor::Start);
      Button(d, 1028)->click();  // "!" in front
      Button(d, 1)->click();
      return d.result();
    });
    QCOMPARE(document.Block().m_strName, std::string("!8"));
    QCOMPARE(services.messages->shown.size(), 1);
  }

  void tokensReplaceTheSelectionAndVariablesComeFromTheMenu() {
    CBlock block(BLOCK_IF, 1, 0, 0, nullptr, nullptr);
    block.m_strName = "abc<1";
    // The dialog is built directly on a standalone block, outside the dispatcher.
    CIfDialog dialog(block, nullptr);
    dialog.show();
    auto* edit = TextEdit(dialog, 1009);
    // The caret starts at the end: "abc<1" is 5 characters long.
    QCOMPARE(edit->textCursor().position(), 5);  // the caret starts at the end
    // "<-" with a selection deletes the selection.
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    Button(dialog, 1039)->click();
    QCOMPARE(edit->toPlainText(), QStringLiteral("<1"));
    // 通用变量 -> 通用变量10 from the menu, then "使用变量" at the caret.
    dialog.OnVariableChosen(10061);
    QCOMPARE(Control<CWWWStatic>(dialog, 1175)->text(), QStringLiteral("通用变量10"));
    Button(dialog, 1032)->click();
    QCOMPARE(edit->toPlainText(), QStringLiteral("通用变量10<1"));
    // A token replaces the selection.
    cursor = edit->textCursor();
    // "通用变量10" is six characters, so the selection from 6 to 7 is the "<", which button 1022
    // replaces with ">=".
    cursor.setPosition(6);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    Button(dialog, 1022)->click();
    QCOMPARE(edit->toPlainText(), QStringLiteral("通用变量10>=1"));
    // A Qt button text marks a mnemonic with "&", so "&&&&" displays as "&&".
    QCOMPARE(Control<QPushButton>(dialog, 1041)->text(), QStringLiteral("&&&&"));
    for (int id : {1010, 1019, 1020, 1041, 1042, 1039}) QVERIFY(Control<QPushButton>(dialog, id)->font().bold());
    QVERIFY(!Control<QPushButton>(dialog, 1)->font().bold());
    // In this release the lock box and the variable combo are hidden in the condition dialog.
    QVERIFY(!Box(dialog, 1038)->isVisible());
    QVERIFY(!Combo(dialog, 1006)->isVisible());
  }

  void variableMenuGroupsTheNames() {
    CBlock block(BLOCK_LED_DISPLAY, 1, 0, 0, nullptr, nullptr);
    CViewVar dialog(block, nullptr);
    const QList<QAction*> top = dialog.VariableMenuWidget()->actions();
    // The menu has 33 top-level entries, some with submenus and some plain actions. Across these
    // tests the action data are 10000 plus the stored parameter: 10002 stores 2, and the last
    // general variable stores 61.
    QCOMPARE(top.size(), 33);
    QCOMPARE(top[0]->text(), QStringLiteral("红外避障变量"));
    QVERIFY(top[0]->menu() != nullptr);
    QCOMPARE(top[0]->menu()->actions().size(), 4);
    QCOMPARE(top[1]->text(), QStringLiteral("声音变量"));
    QCOMPARE(top[1]->data().toInt(), 10004);
    QMenu* general = top[28]->menu();
    QCOMPARE(general->actions().last()->text(), QStringLiteral("通用变量10"));
    general->actions().last()->trigger();
    QCOMPARE(Control<CWWWStatic>(dialog, 1175)->text(), QStringLiteral("通用变量10"));
    CBlock written(BLOCK_LED_DISPLAY, 1, 0, 0, nullptr, nullptr);
    // WriteTo is called only after accept.
    dialog.accept();
    dialog.WriteTo(written);
    QCOMPARE(written.m_nParam, 61);
  }

  // An index a file holds that no list offers shows no choice (an empty
  // name), and OK keeps it.
  void outOfRangeIndicesAreKept_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<Values>("values");
    QTest::addColumn<int>("combo");
    // A value beyond its list, including port -1, leaves the combo at index -1 with empty text. OK
    // writes the value back unchanged and still pushes one snapshot.
    QTest::newRow("colour") << 60 << Values{.param = 9, .port = 1} << 1033;
    QTest::newRow("lamp port") << 60 << Values{.param = 1, .port = 12} << 1006;
    QTest::newRow("baud") << 63 << Values{.param = 7} << 1033;
    QTest::newRow("motor port") << 37 << Values{.param = 10, .port = 6} << 1033;
    QTest::newRow("music port") << 9 << Values{.port = 9} << 1006;
    QTest::newRow("volume") << 55 << Values{.param = 12, .port = 7} << 1154;
    QTest::newRow("display port") << 54 << Values{.param = 1, .port = -1} << 1033;
    QTest::newRow("delay variable") << 16 << Values{.param = 40, .flags = 1} << 1006;
    QTest::newRow("sensor port") << 0 << Values{.port = 40} << 1154;
  }
  void outOfRangeIndicesAreKept() {
    QFETCH(int, kind);
    QFETCH(Values, values);
    QFETCH(int, combo);
    Document document(kind);
    Set(document.Block(), values);
    RecordingHost host(document.doc);
    EditBlockProperties(document.Block(), host, [combo](BlockDialog& d) {
      [&] {
        QCOMPARE(Combo(d, combo)->currentIndex(), -1);
        QCOMPARE(Combo(d, combo)->currentText(), QString());
      }();
      d.accept();
      return d.result();
    });
    QVERIFY2(Get(document.Block()) == values, qPrintable(Describe(Get(document.Block()))));
    QCOMPARE(host.snapshots, 1);
  }

  void displayOfAnUnknownSlotShowsNoName() {
    CBlock block(BLOCK_LCD_DISPLAY, 1, 0, 0, nullptr, nullptr);
    block.m_nParam = 90;
    block.m_fParam = 7;
    CViewVar1 dialog(block, nullptr);
    // Parameter 90 names nothing and real 7 matches no button, so nothing is shown or checked.
    // WriteTo, run on a copy, keeps both values.
    QCOMPARE(Control<CWWWStatic>(dialog, 1175)->text(), QString());
    for (int id : {1007, 1008, 1080, 1081}) QVERIFY(!Button(dialog, id)->isChecked());
    dialog.accept();
    CBlock written = block;
    dialog.WriteTo(written);
    QCOMPARE(written.m_nParam, 90);
    QCOMPARE(written.m_fParam, 7.0f);
  }

  void assignmentTargetOutsideTheListIsClamped() {
    Document document(BLOCK_ASSIGN);
    Set(document.Block(), {.param = 20, .name = "1"});
    RecordingHost host(document.doc);
    EditBlockProperties(document.Block(), host, [](BlockDialog& d) {
      // Parameter 20 is past the end of the list, so the combo shows its last entry and OK stores
      // that entry's index, 13.
      [&] { QCOMPARE(Combo(d, 1006)->currentText(), QStringLiteral("串口输出变量4")); }();
      d.accept();
      return d.result();
    });
    QCOMPARE(document.Block().m_nParam, 13);
  }

  void playDriveFilesAreListedAndPreviewed() {
    QTemporaryDir drive;
    // Only the sound files are listed, in the order pinned here, whatever the case of the
    // extension; notes.txt is left out.
    for (const char* name : {"a.mp3", "B.WAV", "notes.txt", "C.Mp3"}) {
      QFile file(drive.filePath(QString::fromUtf8(name)));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const std::string root = drive.path().toStdString();
    struct FakeVolumes : VolumeList {
      std::string root;
      std::vector<Volume> Volumes() const override {
        // The drive used is the third volume, the one that matches both the label and the flag;
        // the other two each differ in one of them.
        return {{"/", "VX_PLAY", false}, {"/media/x", "OTHER", true}, {root, "VX_PLAY", true}};
      }
    };
    struct FakePreview : MediaPreview {
      QStringList* played;
      void Play(const QString& path) override { played->append(path); }
      void Stop() override { played->append(QStringLiteral("stop")); }
    };
    QStringList played;
    // The global service factories are saved so they can be put back once the test is done.
    PlayDialogServices saved = PlayServices();
    PlayServices().volumes = [root] {
      auto volumes = std::make_unique<FakeVolumes>();
      volumes->root = root;
      return volumes;
    };
    // The preview writes to played through a pointer. The dialog lives in the inner scope, so it
    // and its preview are gone before played is.
    PlayServices().preview = [&played] {
      auto preview = std::make_unique<FakePreview>();
      preview->played = &played;
      return preview;
    };
    const QString folder = QDir::currentPath();
    ScriptedServices services;
    {
      CBlock block(BLOCK_AUDIO, 1, 0, 0, nullptr, nullptr);
      block.m_strName = "B.WAV";
      CMusic1Dialog dialog(block, nullptr);
      QCOMPARE(dialog.PlayDrive(), root);
      QComboBox* files = Combo(dialog, 1006);
      QStringList names;
      for (int i = 0; i < files->count(); ++i) names.append(files->itemText(i));
      QCOMPARE(names, (QStringList{"C.Mp3", "a.mp3", "B.WAV"}));
      QCOMPARE(files->currentText(), QStringLiteral("B.WAV"));
      Button(dialog, 1090)->click();  // "试听"
      QCOMPARE(played, QStringList{drive.filePath(QStringLiteral("B.WAV"))});
      // Only a sound file of the drive's root is played.
      for (const char* refused : {"notes.txt", "../a.mp3", "missing.mp3"}) {
        files->setEditText(QString::fromUtf8(refused));
        Button(dialog, 1090)->click();
      }
      QCOMPARE(played.size(), 1);
      QCOMPARE(services.messages->shown.size(), 3);
      QVERIFY(!Button(dialog, 1170)->isVisible() && !Button(dialog, 1106)->isVisible());
    }
    // The dialog's destruction at the end of the scope stops the preview. Afterwards the working
    // directory must be the same as before.
    QCOMPARE(played.last(), QStringLiteral("stop"));  // closing the dialog stops the preview
    QCOMPARE(QDir::currentPath(), folder);
    PlayServices() = saved;
  }

  void earlierReleaseOkWritesBack_data() {
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < EarlierRows().size(); ++i) QTest::newRow(EarlierRows()[i].name) << static_cast<int>(i);
  }
  void earlierReleaseOkWritesBack() {
    QFETCH(int, row);
    // This is made first, so the document and every dialog created after it see the earlier
    // release.
    const ScopedRelease earlier(Release::Earlier);
    const Row& r = EarlierRows()[static_cast<std::size_t>(row)];
    ScriptedServices services;
    Document document(r.kind);
    Set(document.Block(), r.before);
    RecordingHost host(document.doc);
    int runs = 0;
    EditBlockProperties(document.Block(), host, Runner(r, true, runs));
    QCOMPARE(runs, 1);
    QVERIFY2(services.messages->shown.isEmpty(), qPrintable(services.messages->shown.join('|')));
    QVERIFY2(Get(document.Block()) == r.after, qPrintable(Describe(Get(document.Block()))));
  }

  void earlierReleaseDialogs() {
    ScopedRelease earlier(Release::Earlier);
    CBlock pen(BLOCK_PEN, 1, 0, 0, nullptr, nullptr);
    pen.m_nParam = 0;
    // In the earlier release, a pen with parameter 0 shows button 1007 visible and checked.
    EarlierPenOffersStop(pen);

    CBlock delay(BLOCK_DELAY, 1, 0, 0, nullptr, nullptr);
    std::unique_ptr<BlockDialog> time = CreateBlockDialog(delay, nullptr);
    // In the earlier release the delay dialog's variable combo holds a single entry.
    QCOMPARE(Combo(*time, 1006)->count(), 1);

    CBlock condition(BLOCK_IF, 1, 0, 0, nullptr, nullptr);
    condition.m_strName = "a<1";
    CIfDialog dialog(condition, nullptr);
    dialog.show();
    QVERIFY(Combo(dialog, 1006)->isVisible());
    QVERIFY(!Control<CWWWStatic>(dialog, 1175)->isVisible());
    QVERIFY(Box(dialog, 1038)->isVisible());
    // Index 52 is "通用变量5", which "使用变量" inserts at the caret at the start.
    Combo(dialog, 1006)->setCurrentIndex(52);
    auto* edit = TextEdit(dialog, 1009);
    edit->moveCursor(QTextCursor::Start);
    Button(dialog, 1032)->click();
    QCOMPARE(edit->toPlainText(), QStringLiteral("通用变量5a<1"));
    // "<-" takes the last character of the whole text.
    edit->moveCursor(QTextCursor::Start);
    Button(dialog, 1039)->click();
    QCOMPARE(edit->toPlainText(), QStringLiteral("通用变量5a<"));
    // Checking the lock box disables the editor, so token 1010 adds nothing.
    Box(dialog, 1038)->setChecked(true);  // locked: no tokens
    Button(dialog, 1010)->click();
    QCOMPARE(edit->toPlainText(), QStringLiteral("通用变量5a<"));
    QVERIFY(!edit->isEnabled());
  }

 private:
  static void EarlierPenOffersStop(const CBlock& pen) {
    std::unique_ptr<BlockDialog> dialog = CreateBlockDialog(pen, nullptr);
    dialog->show();
    QVERIFY(Button(*dialog, 1007)->isVisible());
    QVERIFY(Button(*dialog, 1007)->isChecked());
  }

  // Each data row stores only the row's index, tagged with its name, because a Row holds lambdas;
  // the test looks the row up again in Rows().
  static void Kinds() {
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < Rows().size(); ++i) QTest::newRow(Rows()[i].name) << static_cast<int>(i);
  }

  // This folder lives as long as the test object, so the data directory set in initTestCase stays
  // valid for every test.
  QTemporaryDir data_;
};

// With Qt Widgets linked, QTEST_MAIN creates the QApplication that the dialogs need.
QTEST_MAIN(BlockDialogsTest)
#include "BlockDialogsTest.moc"
