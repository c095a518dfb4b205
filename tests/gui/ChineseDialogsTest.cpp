// Qt's own texts speak Chinese like the rest of the program whatever the
// system's locale (the test runs under the C locale): message-box buttons,
// the file and print dialogs; and a message box is wide enough for its
// whole title.
#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QtTest>
#include <functional>

#include "platform/ChineseTexts.h"
#include "platform/FileDialogs.h"
#include "platform/MessageService.h"
#include "platform/PrintDialogs.h"

namespace {

// A button's text without its mnemonic: "是(&Y)" -> "是".
QString Plain(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
  return text.remove(QLatin1Char('&'));
}

bool HasLatinLetter(const QString& text) { return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))); }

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

}  // namespace

class ChineseDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QCOMPARE(QLocale::system().language(), QLocale::C);
    QVERIFY2(UseChineseQtTexts(*qApp), "Qt's Simplified Chinese translations are not installed");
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
    FileDialogService::Request request{open, QStringLiteral("程序图文件(*.rbt)|*.rbt||"), QStringLiteral("rbt"),
                                       QString(), QString()};
    WhileOpen<QFileDialog>([&] { FileDialogs().Choose(request); },
                           [&](QFileDialog& dialog) {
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
                           });
  }

  void printDialogIsChinese() {
    QPrinter printer;
    WhileOpen<QPrintDialog>([&] { PrintDialogs().ChoosePrinter(printer, nullptr); },
                            [&](QPrintDialog& dialog) {
                              QCOMPARE(dialog.windowTitle(), QStringLiteral("打印"));
                              QStringList buttons;
                              for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
                                buttons << Plain(button->text());
                              }
                              QVERIFY2(buttons.contains(QStringLiteral("打印")), qPrintable(buttons.join(' ')));
                            });
  }
};

QTEST_MAIN(ChineseDialogsTest)
#include "ChineseDialogsTest.moc"
