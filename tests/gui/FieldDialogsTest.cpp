// The field editor's dialogs, offscreen: each opens with the values it is
// given, OK writes them back, Cancel changes nothing, and refusals show
// their texts and keep the dialog open.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "field/BezierThing.h"
#include "field/EllipticalRingThing.h"
#include "field/Thing.h"
#include "fieldview/AddObjectDialogs.h"
#include "fieldview/FieldDialogSupport.h"
#include "fieldview/ModifyObjectDialogs.h"
#include "fieldview/RunDialogs.h"
#include "fieldview/SettingsDialogs.h"
#include "document/HeadlessProgramHost.h"
#include "program/Release.h"
#include "document/VendrelDoc.h"
#include "tests/gui/ScriptedServices.h"

namespace {

// Finds a dialog control by its object name, which is its numeric control id; a missing id aborts
// the whole run with qFatal rather than failing one test, so a renumbered control shows at once.
template <class Widget>
Widget* Control(QWidget& dialog, int id) {
  Widget* widget = dialog.findChild<Widget*>(QString::number(id));
  if (widget == nullptr) qFatal("no control %d", id);
  return widget;
}

// Shorthands for the control kinds the tests touch most: edit boxes, buttons of any kind, and an
// edit box's text.
QLineEdit* Edit(QWidget& d, int id) { return Control<QLineEdit>(d, id); }
QAbstractButton* Button(QWidget& d, int id) { return Control<QAbstractButton>(d, id); }
QString EditText(QWidget& d, int id) { return Edit(d, id)->text(); }

// The object's stored form: equal bytes, equal object.
Bytes Stored(const CThing& thing) {
  // Compared before and after a dialog runs: any field the dialog wrote would change these bytes,
  // which is how 'Cancel changes nothing' is checked.
  ArchiveWriter ar;
  thing.Serialize(ar);
  return ar.bytes();
}

// A wall whose position, sizes and colour all differ, so each edit box in the modify dialog can be
// matched to the one field it shows.
std::unique_ptr<CThing> Rectangle() {
  auto thing = NewThing(THING_RECT_WALL);
  thing->m_x = 10;
  thing->m_y = -100;
  thing->m_size1 = 40;
  thing->m_size2 = 20;
  thing->m_colour = 0x112233;
  return thing;
}

// Points go at x = 0, 10, 20, … all at y = -50, with a band width of 6; Bezier(4) gives (0,-50),
// (10,-50), (20,-50), (30,-50).
std::unique_ptr<CThing> Bezier(int points) {
  auto thing = NewBezierObject(THING_BEZIER_BAND);
  auto& shape = static_cast<Thing::CBezierThing&>(*thing->m_pShape);
  for (int i = 0; i < points; ++i) shape.AddPoint(static_cast<float>(10 * i), -50);
  shape.SetBandWidth(6);
  return thing;
}

// Runs `act` on the modal dialog once it is shown.
void WhenModal(std::function<void(QDialog&)> act) {
  // A zero-delay timer fires once an event loop runs, which is inside the dialog's exec, where the
  // dialog is the active modal widget; if no modal dialog is active then, act is skipped and the
  // test's later comparisons fail instead.
  QTimer::singleShot(0, [act] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) act(*dialog);
  });
}

// Counts LedWindowClosed calls, so the LED test can check that rejecting the window reports one
// close to its owner.
class RecordingOwner : public LedWindowOwner {
 public:
  void LedWindowClosed() override { ++closes; }
  int closes = 0;
};

// Presents the link dialog with an open, modified field at a fixed path; saves and closes count
// the calls the dialog makes.
class FakeFields : public FieldLinkDocuments {
 public:
  bool IsOpen() const override { return open; }
  bool IsModified() const override { return modified; }
  std::string PathName() const override { return "/maps/a.map"; }
  bool Save() override {
    ++saves;
    return true;
  }
  void CloseAll() override { ++closes; }
  bool open = true;
  bool modified = true;
  int saves = 0;
  int closes = 0;
};

}  // namespace

class FieldDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // ---- add dialogs ----------------------------------------------------------------

  void addDialogsOfferTheirKindsFirstChosen_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("radios");
    QTest::addColumn<int>("pick");
    QTest::addColumn<int>("kind");
    // radios is how many radio buttons the dialog shows, pick the index of the one clicked, kind
    // the value the runner returns for it.
    QTest::newRow("obstacle") << int(ThingDialog::Obstacle) << "障碍物" << 7 << 6 << 30;
    QTest::newRow("band") << int(ThingDialog::Band) << "色带" << 9 << 7 << 29;
    QTest::newRow("source") << int(ThingDialog::Source) << "传感源" << 11 << 10 << 15;
  }

  void addDialogsOfferTheirKindsFirstChosen() {
    QFETCH(int, group);
    QFETCH(QString, caption);
    QFETCH(int, radios);
    QFETCH(int, pick);
    QFETCH(int, kind);
    // Each row runs twice: accepted, the picked kind comes back; rejected, nothing comes back even
    // though a radio was clicked.
    for (const bool ok : {true, false}) {
      int shownRadios = 0;
      bool firstChecked = false;
      QString title;
      WhenModal([&](QDialog& d) {
        title = d.windowTitle();
        const auto buttons = d.findChildren<QRadioButton*>();
        shownRadios = static_cast<int>(buttons.size());
        // Read before the click, so it shows the state the dialog opens in.
        firstChecked = buttons.front()->isChecked();
        buttons[pick]->click();
        ok ? d.accept() : d.reject();
      });
      // Blocks inside the dialog's exec until the action queued by WhenModal accepts or rejects
      // it.
      const auto chosen = RunAddKindDialog(nullptr, static_cast<ThingDialog>(group));
      QCOMPARE(title, caption);
      QCOMPARE(shownRadios, radios);
      QVERIFY(firstChecked);
      QCOMPARE(chosen.has_value(), ok);
      if (ok) QCOMPARE(*chosen, kind);
    }
  }

  void setThingShowsOnePageAtATime() {
    // The add dialog spreads its radios over three tabs; pages pairs each radio id with the tab it
    // belongs on, and only the current tab's radios are visible.
    CSetThing dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("添加"));
    QVERIFY(Button(dialog, 1007)->isChecked());
    auto* tabs = Control<QTabWidget>(dialog, 1087);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(2), QStringLiteral("传感源"));
    const int pages[][2] = {{1007, 0}, {1008, 0}, {1080, 1}, {1082, 1}, {1083, 2}, {1108, 2}, {1122, 2}};
    for (int page = 0; page < 3; ++page) {
      tabs->setCurrentIndex(page);
      for (const auto& [id, onPage] : pages) {
        QAbstractButton* radio = Button(dialog, id);
        QCOMPARE(radio->isVisible(), onPage == page);
        // Shown radios stand inside the tab's page, text unclipped.
        if (onPage == page) {
          QVERIFY(tabs->geometry().contains(radio->geometry()));
          QVERIFY(radio->width() >= radio->sizeHint().width());
        }
      }
    }
    // The radio clicked before accept decides what ChosenKind returns.
    Button(dialog, 1115)->click();
    dialog.accept();
    QCOMPARE(dialog.ChosenKind(), 8);
  }

  // ---- CModThing --------------------------------------------------------------------

  void modifyOpensWithTheObjectsValues() {
    auto thing = Rectangle();
    // A quarter turn in radians; edit 1012 shows it in degrees, as 90.
    thing->m_angle1 = 3.14159265f / 2;
    // The second argument offsets y for display: with 300, a y of -100 shows as 200 in edit 1010.
    CModThing dialog(*thing, 300);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("物体编辑"));
    QCOMPARE(Control<QLabel>(dialog, 1035)->text(), QStringLiteral("起点坐标X:"));
    QCOMPARE(EditText(dialog, 1009), QStringLiteral("10"));
    QCOMPARE(EditText(dialog, 1010), QStringLiteral("200"));
    QCOMPARE(EditText(dialog, 1024), QStringLiteral("40"));
    QCOMPARE(EditText(dialog, 1011), QStringLiteral("20"));
    QCOMPARE(EditText(dialog, 1012), QStringLiteral("90"));
    // Boxes and labels a rectangle does not use stay hidden.
    QVERIFY(!Edit(dialog, 1014)->isVisible());
    QVERIFY(!Control<QLabel>(dialog, 1041)->isVisible());
    QCOMPARE(Control<ColourSwatch>(dialog, 1092)->colour(), 0x112233u);
  }

  void modifyOkWritesBackAndCancelChangesNothing() {
    // While it lives, ScriptedServices answers message boxes and the colour chooser:
    // colours->choices queues what the chooser returns, and opened records the colour it was
    // started at.
    ScriptedServices services;
    auto thing = Rectangle();
    const Bytes before = Stored(*thing);
    {
      CModThing dialog(*thing, 300);
      Edit(dialog, 1024)->setText(QStringLiteral("55"));
      services.colours->choices.push_back(0x0000FF);
      Button(dialog, 1091)->click();
      QCOMPARE(services.colours->opened, std::vector<std::uint32_t>{0x112233});
      dialog.reject();
    }
    QCOMPARE(Stored(*thing), before);
    // Accepted with the same offset of 300, a shown y of 250 is written back as 250 - 300 = -50.
    CModThing dialog(*thing, 300);
    Edit(dialog, 1010)->setText(QStringLiteral("250"));
    Edit(dialog, 1024)->setText(QStringLiteral("55"));
    services.colours->choices.push_back(0x0000FF);
    Button(dialog, 1091)->click();
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // A plain accept is no request to delete the object.
    QVERIFY(!dialog.deleteRequested());
    QCOMPARE(thing->m_y, -50.0f);
    QCOMPARE(thing->m_size1, 55.0f);
    QCOMPARE(thing->m_colour, 0x0000FFu);
    QVERIFY(services.messages->shown.isEmpty());
  }

  void modifyRefusesAndStaysOpen_data() {
    // kind is the value passed to NewThing (or NewEllipseObject for 22); edit is the id of the box
    // that receives text.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // The dialog's own checks are captioned 提示; a text that is no number
    // is refused by the number exchange under the application's title.
    QTest::addColumn<QString>("caption");
    QTest::newRow("width 1.5") << 0 << 1024 << "1.5" << "宽度应该大于2!" << "提示";
    QTest::newRow("height") << 2 << 1011 << "0" << "高度应该大于2!" << "提示";
    QTest::newRow("angle") << 0 << 1012 << "400" << "角度应在0~360之间!" << "提示";
    QTest::newRow("radius") << 5 << 1024 << "1" << "半径应该大于2!" << "提示";
    QTest::newRow("ring gap") << 3 << 1011 << "19" << "半径间距应该大于2!" << "提示";
    QTest::newRow("negative radius") << 3 << 1011 << "-5" << "半径不能小于0!" << "提示";
    QTest::newRow("arc angle") << 4 << 1014 << "-1" << "角度应在0~360之间!" << "提示";
    // The rows for kinds 16 and 17 rely on the three points the test body sets up; each text
    // brings the named pair too close, and the message names that pair.
    QTest::newRow("points 1 2") << 16 << 1011 << "0" << "1、2两点之间距离应该大于2!" << "提示";
    QTest::newRow("points 2 3") << 17 << 1014 << "-10" << "2、3两点之间距离应该大于2!" << "提示";
    QTest::newRow("curve width") << 16 << 1015 << "1" << "曲线高度应该大于2!" << "提示";
    QTest::newRow("no number") << 1 << 1010 << "12a" << "请输入一个数。" << "CorvanVX";
    // An empty box counts as no number and is refused the same way as 12a.
    QTest::newRow("empty") << 22 << 1009 << "" << "请输入一个数。" << "CorvanVX";
  }

  void modifyRefusesAndStaysOpen() {
    QFETCH(int, kind);
    QFETCH(int, edit);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, caption);
    ScriptedServices services;
    // An object every check accepts as it stands.
    std::unique_ptr<CThing> thing = kind == 22 ? NewEllipseObject(kind) : NewThing(kind);
    thing->m_size1 = 20;
    thing->m_size2 = 10;
    if (kind == 16 || kind == 17) {  // points (0, 0), (1.5, -10), (1.5, -30)
      thing->m_size1 = 1.5f;
      thing->m_size2 = -10;
      thing->m_angle1 = 1.5f;
      thing->m_angle2 = -30;
      thing->m_width = 5;
    }
    const Bytes before = Stored(*thing);
    CModThing dialog(*thing, 0);
    dialog.show();
    Edit(dialog, edit)->setText(text);
    // Accept runs the checks: a refusal shows exactly one box, leaves the dialog visible and
    // writes nothing, so the stored bytes still match.
    dialog.accept();
    QCOMPARE(services.messages->shown, QStringList{message});
    QCOMPARE(services.messages->captions, QStringList{caption});
    QVERIFY(dialog.isVisible());
    QCOMPARE(Stored(*thing), before);
  }

  void modifyDeleteEndsWithoutWriting() {
    auto thing = Rectangle();
    const Bytes before = Stored(*thing);
    PropertyDialogResult outcome;
    // The delete button ends the dialog even though the width box holds no number: the result is
    // accepted with a delete request, and the object's bytes stay unchanged.
    WhenModal([](QDialog& d) {
      Edit(d, 1024)->setText(QStringLiteral("not a number"));
      Button(d, 1090)->click();
    });
    outcome = RunModifyObjectDialog(nullptr, *thing, 300);
    QVERIFY(outcome.accepted);
    QVERIFY(outcome.deleteRequested);
    QCOMPARE(Stored(*thing), before);
    WhenModal([](QDialog& d) { d.reject(); });
    // A plain reject sets neither flag.
    outcome = RunModifyObjectDialog(nullptr, *thing, 300);
    QVERIFY(!outcome.accepted);
    QVERIFY(!outcome.deleteRequested);
  }

  void ellipticalRingRadiiFollowEachOther() {
    auto thing = NewEllipticalRingObject(THING_ELLIPTICAL_RING_BAND);
    // Radii of 10, 5, 40 and 30: boxes 1024 and 1011 keep the ratio 10 : 5, boxes 1014 and 1012
    // the ratio 40 : 30.
    static_cast<Thing::CEllipticalRingThing&>(*thing->m_pShape).SetRadii(10, 5, 40, 30);
    CModThing dialog(*thing, 0);
    dialog.show();
    QCOMPARE(Control<QLabel>(dialog, 1043)->text(), QStringLiteral("水平外径:"));
    Edit(dialog, 1024)->clear();
    // keyClicks types as a user would, and typing is what makes the partner box follow.
    QTest::keyClicks(Edit(dialog, 1024), QStringLiteral("60"));
    QCOMPARE(EditText(dialog, 1011), QStringLiteral("30"));  // 5 * 60 / 10
    // Emptied by the user: no number yet, nothing follows.
    Edit(dialog, 1014)->selectAll();
    QTest::keyClick(Edit(dialog, 1014), Qt::Key_Backspace);
    QCOMPARE(EditText(dialog, 1014), QString());
    QCOMPARE(EditText(dialog, 1012), QStringLiteral("10"));
    QTest::keyClicks(Edit(dialog, 1014), QStringLiteral("15"));
    QCOMPARE(EditText(dialog, 1012), QStringLiteral("20"));  // 40 * 15 / 30
    // Setting a text from the program is no edit: nothing follows.
    Edit(dialog, 1024)->setText(QStringLiteral("100"));
    QCOMPARE(EditText(dialog, 1011), QStringLiteral("30"));
  }

  // ---- CModBezierThing ----------------------------------------------------------------

  void bezierDialogEditsItsPointTable() {
    ScriptedServices services;
    // Offset 100 shows each stored y of -50 as 50; values are formatted with four decimals.
    auto thing = Bezier(4);
    CModBezierThing dialog(*thing, 100);
    dialog.show();
    auto* table = Control<QTableWidget>(dialog, 1150);
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("序号"));
    QCOMPARE(table->columnWidth(1), 90);
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("10.0000"));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("50.0000"));
    QCOMPARE(EditText(dialog, 1158), QStringLiteral("6"));
    // Nothing selected: both refusals.
    Button(dialog, 1095)->click();
    Button(dialog, 1096)->click();
    QCOMPARE(services.messages->shown,
             (QStringList{QStringLiteral("请在表格中选择需要修改的点。"), QStringLiteral("请在表格中选择需要删除的点。")}));
    // Delete point 2 of 4: the numbers 1, 3, 4 remain.
    table->selectRow(1);
    Button(dialog, 1096)->click();
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("3"));
    // Add: the point dialog starts 50 right of and below the last point.
    QString presetX, presetY;
    WhenModal([&](QDialog& d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("点坐标"));
      presetX = EditText(d, 1009);
      presetY = EditText(d, 1010);
      // The entered 70 is stored as 70 - 100 = -30, which is the last y checked at the end.
      Edit(d, 1010)->setText(QStringLiteral("70"));
      d.accept();
    });
    Button(dialog, 1159)->click();
    QCOMPARE(presetX, QStringLiteral("80"));
    QCOMPARE(presetY, QStringLiteral("0"));
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->item(3, 0)->text(), QStringLiteral("4"));
    QCOMPARE(table->item(3, 2)->text(), QStringLiteral("70.0000"));
    // Modify the first row.
    table->selectRow(0);
    WhenModal([](QDialog& d) {
      // x carries no offset, so -7.5 is stored as typed.
      Edit(d, 1009)->setText(QStringLiteral("-7.5"));
      d.accept();
    });
    Button(dialog, 1095)->click();
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("-7.5000"));
    // The band width and the table's edits reach the shape only on accept, which the final vectors
    // and width check together.
    Edit(dialog, 1158)->setText(QStringLiteral("9"));
    dialog.accept();
    const auto& shape = static_cast<const Thing::CBezierThing&>(*thing->m_pShape);
    QCOMPARE(shape.PointsX(), (std::vector<float>{-7.5f, 20, 30, 80}));
    QCOMPARE(shape.PointsY(), (std::vector<float>{-50, -50, -50, -30}));
    QCOMPARE(shape.BandWidth(), 9.0f);
  }

  void bezierDialogNeedsTwoPointsAndCancelKeepsTheShape() {
    ScriptedServices services;
    auto thing = Bezier(2);
    const Bytes before = Stored(*thing);
    {
      CModBezierThing dialog(*thing, 0);
      dialog.show();
      auto* table = Control<QTableWidget>(dialog, 1150);
      table->selectRow(0);
      // The table lets one of two points be deleted; the refusal comes only when accept is
      // pressed.
      Button(dialog, 1096)->click();
      dialog.accept();
      QCOMPARE(services.messages->shown, QStringList{QStringLiteral("贝塞尔点数不能少于2个点。")});
      // This dialog's boxes carry the application's title.
      QCOMPARE(services.messages->captions, QStringList{QStringLiteral("CorvanVX")});
      QVERIFY(dialog.isVisible());
      // Rejected after the refusal, the shape keeps both points, as the stored bytes show.
      dialog.reject();
    }
    QCOMPARE(Stored(*thing), before);
  }

  void pointDialogRefusesWhatIsNoNumber() {
    ScriptedServices services;
    // The point dialog carries no offset: point() returns the typed values as they are.
    CSetPointDlg dialog({1.5f, 2});
    dialog.show();
    QCOMPARE(EditText(dialog, 1009), QStringLiteral("1.5"));
    Edit(dialog, 1010)->setText(QStringLiteral("x"));
    dialog.accept();
    QCOMPARE(services.messages->shown, QStringList{QStringLiteral("请输入一个数。")});
    QVERIFY(dialog.isVisible());
    Edit(dialog, 1010)->setText(QStringLiteral("-3"));
    dialog.accept();
    QCOMPARE(dialog.point(), (Geometry::PointF{1.5f, -3}));
  }

  // ---- settings ------------------------------------------------------------------------

  void obstacleSettingsRefuseOutside0To100() {
    ScriptedServices services;
    ObstacleSettings settings;
    settings.showRange = {0, 1, 0, 0};
    CSetRed dialog(settings);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("避障设置"));
    QCOMPARE(EditText(dialog, 1009), QStringLiteral("15"));
    QVERIFY(Control<QCheckBox>(dialog, 1088)->isChecked());
    // 101 is outside 0 to 100: the refusal names the range and puts focus back on the box that
    // caused it.
    Edit(dialog, 1024)->setText(QStringLiteral("101"));
    dialog.accept();
    QCOMPARE(services.messages->shown, QStringList{QStringLiteral("请输入一个介于 0 和 100 之间的数。")});
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.focusWidget(), Edit(dialog, 1024));
    Edit(dialog, 1024)->setText(QStringLiteral("100"));
    Edit(dialog, 1011)->setText(QStringLiteral("0"));
    Control<QCheckBox>(dialog, 1102)->setChecked(true);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Boxes 1024 and 1011 land at distance indexes 2 and 3, checkbox 1102 sets showRange index 3,
    // and 1088 showed index 1 from the start.
    QCOMPARE(dialog.settings().distance, (std::array<float, 4>{15, 15, 100, 0}));
    QCOMPARE(dialog.settings().showRange, (std::array<std::int32_t, 4>{0, 1, 0, 1}));

    WhenModal([](QDialog& d) {
      Edit(d, 1009)->setText(QStringLiteral("50"));
      d.reject();
    });
    // Rejected, the runner returns false and settings keeps its values, although box 1009 was
    // edited.
    QVERIFY(!RunObstacleSettingsDialog(nullptr, settings));
    QCOMPARE(settings.distance[0], 15.0f);
  }

  void startAnglesShowDegrees() {
    ScriptedServices services;
    // Box 1165 shows index 1, 1013 index 4, and 1166 writes index 2.
    std::array<float, 5> degrees = {0, 90, 180, 270, 45};
    WhenModal([](QDialog& d) {
      QCOMPARE(EditText(d, 1165), QStringLiteral("90"));
      QCOMPARE(EditText(d, 1013), QStringLiteral("45"));
      // Two accepts in one action: 361 is refused and the dialog stays open; 360 is inside the
      // range and closes it.
      Edit(d, 1166)->setText(QStringLiteral("361"));
      d.accept();
      Edit(d, 1166)->setText(QStringLiteral("360"));
      d.accept();
    });
    QVERIFY(RunStartAnglesDialog(nullptr, degrees));
    QCOMPARE(services.messages->shown, QStringList{QStringLiteral("请输入一个介于 0 和 360 之间的数。")});
    QCOMPARE(degrees, (std::array<float, 5>{0, 90, 360, 270, 45}));
  }

  void sceneColoursStartTheChooserAtBlack() {
    ScriptedServices services;
    SceneColours colours{0x8BC139, 0xFFFFFF};
    // The swatches show the stored colours, yet both chooser clicks start at 0, as opened shows;
    // the second choice, nullopt, is a cancelled chooser.
    WhenModal([&](QDialog& d) {
      QCOMPARE(Control<ColourSwatch>(d, 1092)->colour(), 0x8BC139u);
      QCOMPARE(Control<ColourSwatch>(d, 1095)->colour(), 0xFFFFFFu);
      services.colours->choices = {0x0000FF, std::nullopt};
      Button(d, 1090)->click();
      Button(d, 1094)->click();  // cancelled: the pen keeps its colour
      QCOMPARE(Control<ColourSwatch>(d, 1092)->colour(), 0x0000FFu);
      d.accept();
    });
    QVERIFY(RunSceneColoursDialog(nullptr, colours));
    QCOMPARE(services.colours->opened, (std::vector<std::uint32_t>{0, 0}));
    QCOMPARE(colours.field, 0x0000FFu);
    QCOMPARE(colours.pen, 0xFFFFFFu);
  }

  void sensorCountsByMode() {
    int count = 2;
    QString title;
    // With count 2, radio 1008 starts checked; clicking 1007 and accepting writes 1.
    WhenModal([&](QDialog& d) {
      title = d.windowTitle();
      QVERIFY(Button(d, 1008)->isChecked());
      Button(d, 1007)->click();
      d.accept();
    });
    QVERIFY(RunSensorCountDialog(nullptr, SensorCountForm::Sensor::Light, count));
    QCOMPARE(title, QStringLiteral("设置光敏"));
    QCOMPARE(count, 1);
    WhenModal([&](QDialog& d) {
      title = d.windowTitle();
      Button(d, 1008)->click();
      d.reject();
    });
    // Rejected, the runner returns false and count stays 1 despite the click on 1008; the title
    // follows the sensor passed in.
    QVERIFY(!RunSensorCountDialog(nullptr, SensorCountForm::Sensor::ColourRecognition, count));
    QCOMPARE(title, QStringLiteral("设置颜色"));
    QCOMPARE(count, 1);
  }

  // ---- LED window, main programs, link ---------------------------------------------------

  void ledWindowRewritesOnlyChangedCells() {
    RecordingOwner owner;
    CLEDShowDlg dialog(&owner);
    dialog.SetShown(true);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("LED 显示"));
    auto* list = Control<QTableWidget>(dialog, 1150);
    // One row per port and one column per main program after the port column.
    QCOMPARE(list->rowCount(), 8);
    QCOMPARE(list->columnCount(), 6);
    QCOMPARE(list->horizontalHeaderItem(0)->text(), QStringLiteral("端口"));
    QCOMPARE(list->horizontalHeaderItem(5)->text(), QStringLiteral("主程序5"));
    QCOMPARE(list->item(7, 0)->text(), QStringLiteral("P8"));
    std::vector<LedPortRecord> records(7);
    records[0].value[0] = 0;
    records[0].blank[0] = 0;
    records[6].blank[0] = 0;
    // The spy counts model updates: the first ShowValues makes one, and repeating the same records
    // makes none, because no cell's text changes.
    QSignalSpy changes(list->model(), &QAbstractItemModel::dataChanged);
    dialog.ShowValues(records, 7);
    QCOMPARE(list->item(0, 1)->text(), QStringLiteral("0"));
    QCOMPARE(list->item(1, 1)->text(), QString());
    QCOMPARE(changes.count(), 1);
    dialog.ShowValues(records, 7);
    QCOMPARE(changes.count(), 1);
    dialog.ClearValues();
    QCOMPARE(list->item(0, 1)->text(), QString());
    // Rejecting hides the window and tells the owner of the close once.
    dialog.reject();
    QCOMPARE(owner.closes, 1);
    QVERIFY(!dialog.isVisible());
  }

  void ledWindowOfTheEarlierRelease() {
    // The release switch lasts for this scope; under it the port column has no header.
    const ScopedRelease earlier(Release::Earlier);
    CLEDShowDlg dialog(nullptr);
    auto* list = Control<QTableWidget>(dialog, 1150);
    QCOMPARE(list->horizontalHeaderItem(0)->text(), QString());
    // 20 wide, or as wide as its port names need.
    QVERIFY(list->columnWidth(0) >= 20);
    QVERIFY(list->columnWidth(0) < 40);
    QCOMPARE(list->columnWidth(1), 60);
  }

  void mainProgramChoiceEditsTheExcludedSet() {
    ProgramList programs;
    for (const char* name : {"主程序1", "主程序2", "子程序1", "主程序3"}) programs.push_back(MakeEmptyProgram(name));
    ExcludedMainPrograms excluded = {1};
    WhenModal([](QDialog& d) {
      auto* list = Control<QTreeWidget>(d, 1150);
      QCOMPARE(list->topLevelItemCount(), 2);
      QCOMPARE(list->headerItem()->text(0), QStringLiteral("主程序"));
      QCOMPARE(list->topLevelItem(0)->checkState(0), Qt::Checked);
      QCOMPARE(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
      list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
      d.reject();
    });
    // Rejected, the excluded set is left as it was, although a box was unchecked.
    RunMainProgramChoice(nullptr, programs, excluded);
    QCOMPARE(excluded, ExcludedMainPrograms{1});
    WhenModal([](QDialog& d) {
      auto* list = Control<QTreeWidget>(d, 1150);
      list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
      list->topLevelItem(1)->setCheckState(0, Qt::Checked);
      d.accept();
    });
    // An unchecked row is an excluded index: unchecking row 0 and checking row 1 turns {1} into
    // {0}.
    RunMainProgramChoice(nullptr, programs, excluded);
    QCOMPARE(excluded, ExcludedMainPrograms{0});
  }

  void linkDialogSetsClearsAndClosesTheOldField() {
    ScriptedServices services;
    HeadlessProgramHost host;
    // A program document with no window host; m_strFieldPath is the link the dialog opens with.
    CVendrelDoc doc(host);
    doc.OnNewDocument();
    doc.m_strFieldPath = "a.map";
    FakeFields fields;
    {
      CLinkMapDlg dialog(doc, fields);
      dialog.show();
      QCOMPARE(dialog.windowTitle(), QStringLiteral("关联场地地图"));
      QCOMPARE(EditText(dialog, 1153), QStringLiteral("a.map"));
      QVERIFY(Button(dialog, 1168)->isEnabled());
      // The clear button empties the path and disables itself; browsing with the scripted file
      // dialog fills the path and enables it again.
      Button(dialog, 1168)->click();
      QCOMPARE(EditText(dialog, 1153), QString());
      QVERIFY(!Button(dialog, 1168)->isEnabled());
      services.dialogs->choices.push_back(QStringLiteral("/fields/b.map"));
      Button(dialog, 1152)->click();
      QCOMPARE(services.dialogs->requests.back().filter, QStringLiteral("场地文件(*.map)|*.map||"));
      QCOMPARE(services.dialogs->requests.back().defaultExtension, QStringLiteral("map"));
      QCOMPARE(EditText(dialog, 1153), QStringLiteral("/fields/b.map"));
      QVERIFY(Button(dialog, 1168)->isEnabled());
      // Rejected: the document keeps its link and no field is closed.
      dialog.reject();
    }
    QCOMPARE(doc.m_strFieldPath, std::string("a.map"));
    QCOMPARE(fields.closes, 0);

    // The old field is modified, so changing the link asks about saving it: Cancel keeps the
    // dialog open with nothing changed, and Yes saves and closes the old field and stores the new
    // path, two boxes in all.
    WhenModal([&](QDialog& d) {
      Edit(d, 1153)->setText(QStringLiteral("c.map"));
      services.messages->answers.push_back(MessageService::Answer::Cancel);
      d.accept();  // cancelled: stays open
      QVERIFY(d.isVisible());
      services.messages->answers.push_back(MessageService::Answer::Yes);
      d.accept();
    });
    QVERIFY(RunLinkMapDialog(nullptr, doc, fields));
    QCOMPARE(services.messages->shown.size(), 2);
    QCOMPARE(services.messages->shown.back(),
             QStringLiteral("原来关联的场地文件已经发生了修改。\n\n是否将修改保存到  /maps/a.map ?"));
    QCOMPARE(fields.saves, 1);
    QCOMPARE(fields.closes, 1);
    QCOMPARE(doc.m_strFieldPath, std::string("c.map"));
    // OK on the same link: nothing for the document to save.
    WhenModal([](QDialog& d) { d.accept(); });
    QVERIFY(!RunLinkMapDialog(nullptr, doc, fields));
    QCOMPARE(fields.closes, 1);
  }
};

QTEST_MAIN(FieldDialogsTest)
#include "FieldDialogsTest.moc"
