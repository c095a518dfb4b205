// Qt's own texts and formats are Chinese like the rest of the program
// whatever the system's locale (the test runs under the C locale and under
// American English): message-box buttons, the file and print dialogs with
// their file types, sizes, dates and units; and a message box is wide
// enough for its whole title.
#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>
#include <functional>

#include "platform/ChineseTexts.h"
#include "platform/FileDialogs.h"
#include "platform/MessageService.h"
#include "platform/PrintModule.h"
#include "tests/support/TempFolder.h"

namespace {

// A button's text without its mnemonic: "是(&Y)" -> "是".
QString Plain(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
  return text.remove(QLatin1Char('&'));
}

bool HasLatinLetter(const QString& text) { return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))); }

// An English word in a text: two Latin letters or more, but for file
// extensions (".rbt") and the abbreviations that the Chinese texts keep
// ("PDF", "mm").
bool HasEnglishWord(const QString& text) {
  static const QRegularExpression word(QStringLiteral("(?<![.A-Za-z])[A-Za-z]{2,}"));
  for (const QRegularExpressionMatch& match : word.globalMatch(text)) {
    if (match.captured() != QStringLiteral("PDF") && match.captured() != QStringLiteral("mm")) return true;
  }
  return false;
}

// The texts a window shows in its labels, buttons, frames, tabs and the
// current items of its combo boxes, but for the combos named in `skipped`
// (which show paths).
QStringList ShownTexts(const QWidget& window, const QStringList& skipped = {}) {
  QStringList texts;
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window)) continue;
    if (auto* label = qobject_cast<const QLabel*>(w)) texts << Plain(label->text());
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) texts << Plain(button->text());
    if (auto* box = qobject_cast<const QGroupBox*>(w)) texts << Plain(box->title());
    if (auto* combo = qobject_cast<const QComboBox*>(w); combo && !skipped.contains(combo->objectName())) {
      texts << combo->currentText();
    }
    if (auto* tabs = qobject_cast<const QTabWidget*>(w)) {
      for (int i = 0; i < tabs->count(); ++i) texts << Plain(tabs->tabText(i));
    }
  }
  texts.removeAll(QString());
  return texts;
}

QStringList EnglishTexts(const QStringList& texts) {
  QStringList english;
  for (const QString& text : texts) {
    if (HasEnglishWord(text)) english << text;
  }
  return english;
}

// Runs `look` on the modal window that `open` brings up, then closes it.
template <class Window>
void WhileOpen(const std::function<void()>& open, const std::function<void(Window&)>& look) {
  bool looked = false;
  QTimer::singleShot(0, [&] {
    auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
    if (window == nullptr) return;
    look(*window);
    looked = true;
    window->reject();
  });
  open();
  QVERIFY2(looked, "no modal window of the expected kind came up");
}

// The detail view of a file dialog in the folder of the seven-byte
// `program`, beside which the dialog shows only the folder 巡线: their
// types, sizes and dates in Chinese, none cut short.
void ExpectChineseDetailList(QFileDialog& dialog, const QFileInfo& program) {
  dialog.setViewMode(QFileDialog::Detail);
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  QVERIFY(view != nullptr);
  QAbstractItemModel* list = view->model();
  QTRY_COMPARE_WITH_TIMEOUT(list->rowCount(view->rootIndex()), 2, 10000);
  QMap<QString, QStringList> rows;
  QTRY_VERIFY_WITH_TIMEOUT(
      [&] {
        rows.clear();
        for (int row = 0; row < 2; ++row) {
          QStringList cells;
          for (int column = 0; column < 4; ++column) {
            cells << list->index(row, column, view->rootIndex()).data().toString();
          }
          rows.insert(cells.takeFirst(), cells);
        }
        return rows.value(QStringLiteral("巡线1.rbt")).value(1) != QString();  // types come from a thread
      }(),
      10000);
  QCOMPARE(rows.keys(), (QStringList{QStringLiteral("巡线"), QStringLiteral("巡线1.rbt")}));
  QCOMPARE(rows[QStringLiteral("巡线")].at(1), QStringLiteral("文件夹"));
  QCOMPARE(rows[QStringLiteral("巡线1.rbt")].at(0), QStringLiteral("7 字节"));
  QCOMPARE(rows[QStringLiteral("巡线1.rbt")].at(2),
           ChineseLocale().toString(program.lastModified(), QLocale::ShortFormat));
  QStringList headers;
  for (int column = 0; column < 4; ++column) headers << list->headerData(column, Qt::Horizontal).toString();
  QCOMPARE(headers, (QStringList{"名称", "体积", "类型", "修改日期"}));
  // The style elides an item's text that does not fit between the focus
  // frame's margins and a pixel either side.
  const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
  QStringList cut;
  for (const QStringList& cells : rows) {
    for (int column = 1; column < 4; ++column) {
      const int room = view->header()->sectionSize(column);
      const double width = QFontMetricsF(view->font()).horizontalAdvance(cells.at(column - 1));
      if (HasLatinLetter(cells.at(column - 1)) || width + margins > room) {
        cut << QStringLiteral("%1 (%2 px in %3)").arg(cells.at(column - 1)).arg(width).arg(room);
      }
    }
  }
  QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('|'))));
  // The columns fit beside the side bar, no name cut short for them.
  QVERIFY2(view->header()->length() <= view->viewport()->width(),
           qPrintable(QStringLiteral("%1 px of columns in %2").arg(view->header()->length()).arg(view->viewport()->width())));
}

}  // namespace

class ChineseDialogsTest : public QObject {
  Q_OBJECT

  // Qt's file dialog keeps its state (column widths, view mode) in the
  // user's settings: here in a folder of the test's own.
  TempFolder settings_;

 private slots:
  void initTestCase() {
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(settings_.path().string()));
    QVERIFY2(QLocale::system().language() != QLocale::Chinese, qPrintable(QLocale::system().name()));
    QVERIFY2(UseChineseLocale(*qApp), "Qt's Simplified Chinese translations are not installed");
    QCOMPARE(QLocale(), ChineseLocale());
    QCOMPARE(QLocale().measurementSystem(), QLocale::MetricSystem);
  }

  void messageBoxesSpeakChineseAndShowTheirWholeTitle_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("texts");
    using B = MessageService::Buttons;
    QTest::newRow("ok") << int(B::Ok) << "CorvanVX" << QStringList{"确定"};
    QTest::newRow("yes no") << int(B::YesNo) << "CorvanVX" << QStringList{"是", "否"};
    QTest::newRow("yes no cancel") << int(B::YesNoCancel) << "CorvanVX" << QStringList{"是", "否", "取消"};
    QTest::newRow("ok cancel") << int(B::OkCancel) << "提示" << QStringList{"确定", "取消"};
    QTest::newRow("long caption") << int(B::Ok) << "CorvanVX15.0.0 关联场地地图" << QStringList{"确定"};
  }
  void messageBoxesSpeakChineseAndShowTheirWholeTitle() {
    QFETCH(int, buttons);
    QFETCH(QString, caption);
    QFETCH(QStringList, texts);
    MessageService::Box box{QStringLiteral("保存失败"), MessageService::Icon::Stop,
                            static_cast<MessageService::Buttons>(buttons), caption};
    WhileOpen<QMessageBox>([&] { Messages().Show(box); },
                           [&](QMessageBox& shown) {
                             QStringList seen;
                             for (QAbstractButton* button : shown.buttons()) seen << Plain(button->text());
                             seen.sort();
                             texts.sort();
                             QCOMPARE(seen, texts);
                             QCOMPARE(shown.windowTitle(), caption);
                             // The caption in a bold title font, beside the title bar's icon and buttons.
                             QFont bold = shown.font();
                             bold.setBold(true);
                             QVERIFY2(shown.width() >= QFontMetrics(bold).horizontalAdvance(caption) + 120,
                                      qPrintable(QStringLiteral("%1 px wide").arg(shown.width())));
                           });
  }

  void fileDialogsAreQtsOwnAndChinese_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("accept");
    QTest::newRow("open") << true << "打开";
    QTest::newRow("save") << false << "保存";
  }
  void fileDialogsAreQtsOwnAndChinese() {
    QFETCH(bool, open);
    QFETCH(QString, accept);
    // A folder, a seven-byte program and a C source, which the filter hides.
    TempFolder folder;
    const QDir dir(QString::fromStdString(folder.path().string()));
    QVERIFY(dir.mkdir(QStringLiteral("巡线")));
    for (const char* name : {"巡线1.rbt", "a.c"}) {
      QFile file(dir.filePath(QString::fromUtf8(name)));
      QVERIFY(file.open(QIODevice::WriteOnly) && file.write("1234567") == 7);
    }
    const QFileInfo program(dir.filePath(QStringLiteral("巡线1.rbt")));
    FileDialogService::Request request{open, QStringLiteral("程序图文件(*.rbt)|*.rbt||"), QStringLiteral("rbt"),
                                       QString(), dir.path()};
    WhileOpen<QFileDialog>([&] { FileDialogs().Choose(request); }, [&](QFileDialog& dialog) {
      // Qt's own dialog: its labels exist as widgets, and none is English.
      const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
      QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("lookInLabel")) != nullptr);
      for (const QLabel* label : labels) {
        QVERIFY2(!HasLatinLetter(Plain(label->text())), qPrintable(label->text()));
      }
      QStringList buttons;
      for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        buttons << Plain(button->text());
      }
      QVERIFY2(buttons.contains(accept), qPrintable(buttons.join(QLatin1Char(' '))));
      QVERIFY(buttons.contains(QStringLiteral("取消")));
      const QStringList english = EnglishTexts(ShownTexts(dialog, {QStringLiteral("lookInCombo")}));
      QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1Char('|'))));

      // Each filter once, as the program words it.
      auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      QVERIFY(types != nullptr);
      QCOMPARE(types->count(), 1);
      QCOMPARE(types->itemText(0), QStringLiteral("程序图文件(*.rbt)"));

      // The detail view, the C source filtered out.
      ExpectChineseDetailList(dialog, program);
    });
  }

  // Qt's page setup starts in millimetres as the program's locale has them.
  void pageSetupIsInMillimetres() {
    QPrinter printer;
    QPageSetupDialog dialog(&printer);
    auto* units = dialog.findChild<QComboBox*>(QStringLiteral("unitCombo"));
    QVERIFY(units != nullptr);
    QCOMPARE(units->currentData().value<QPageLayout::Unit>(), QPageLayout::Millimeter);
    const QStringList english = EnglishTexts(ShownTexts(dialog));
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1Char('|'))));
  }

  void printDialogIsChinese() {
    WhileOpen<QPrintDialog>([&] { Printing().Print(QStringLiteral("巡线1.rbt"), [](PrintJob&) { return true; }, nullptr); },
                            [&](QPrintDialog& dialog) {
                              QCOMPARE(dialog.windowTitle(), QStringLiteral("打印"));
                              QStringList buttons;
                              for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
                                buttons << Plain(button->text());
                              }
                              QVERIFY2(buttons.contains(QStringLiteral("打印")), qPrintable(buttons.join(' ')));
                              const QStringList english = EnglishTexts(ShownTexts(dialog));
                              QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1Char('|'))));
                            });
  }

  // The file chooser that the print dialog opens for a print into a file is
  // Qt's, not the program's, and lists its files in Chinese all the same.
  void printDialogsFileChooserListsFilesInChinese() {
    TempFolder folder;
    const QDir dir(QString::fromStdString(folder.path().string()));
    QVERIFY(dir.mkdir(QStringLiteral("巡线")));
    const QFileInfo program(dir.filePath(QStringLiteral("巡线1.rbt")));
    QFile file(program.filePath());
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("1234567") == 7);
    file.close();
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("巡线1.pdf")));
    WhileOpen<QPrintDialog>([&] { QPrintDialog(&printer).exec(); },
                            [&](QPrintDialog& dialog) {
                              auto* browse = dialog.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
                              QVERIFY(browse != nullptr && browse->isEnabled());
                              WhileOpen<QFileDialog>([&] { browse->click(); }, [&](QFileDialog& chooser) {
                                ExpectChineseDetailList(chooser, program);
                              });
                            });
  }
};

QTEST_MAIN(ChineseDialogsTest)
#include "ChineseDialogsTest.moc"
