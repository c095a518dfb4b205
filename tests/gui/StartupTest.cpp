#include <QPainter>
#include <QtTest>

#include "app/MainFrame.h"
#include "editor/QtBlockClipboard.h"
#include "platform/DeferredStyleIcons.h"
#include "program/Release.h"

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void titleFollowsRelease_data() {
    QTest::addColumn<int>("release");
    QTest::addColumn<QString>("title");
    QTest::newRow("current") << int(Release::Current) << QString("CorvanVX15.0.0");
    QTest::newRow("earlier") << int(Release::Earlier) << QString("CorvanVX13.4.0");
  }

  void titleFollowsRelease() {
    QFETCH(int, release);
    QFETCH(QString, title);
    ScopedRelease scoped(static_cast<Release>(release));
    CMainFrame frame;
    frame.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QCOMPARE(frame.windowTitle(), title);
    QVERIFY(frame.windowState() & Qt::WindowMaximized);
  }

  // The style's icons are read when drawn, and are then the default
  // style's own, pixel for pixel, in every size and state asked.
  void deferredStyleIconsAreTheDefaultStylesOwn_data() {
    QTest::addColumn<int>("icon");
    QTest::newRow("menu bar extension") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
    QTest::newRow("window menu") << int(QStyle::SP_TitleBarMenuButton);
    QTest::newRow("window close") << int(QStyle::SP_TitleBarCloseButton);
    QTest::newRow("warning") << int(QStyle::SP_MessageBoxWarning);
    QTest::newRow("dialog ok") << int(QStyle::SP_DialogOkButton);
    QTest::newRow("arrow up") << int(QStyle::SP_ArrowUp);
  }

  void deferredStyleIconsAreTheDefaultStylesOwn() {
    QFETCH(int, icon);
    const auto kind = static_cast<QStyle::StandardPixmap>(icon);
    DeferredIconStyle deferred;
    const QIcon own = deferred.baseStyle()->standardIcon(kind);
    const QIcon later = deferred.standardIcon(kind);
    QCOMPARE(later.isNull(), own.isNull());
    QCOMPARE(later.availableSizes(), own.availableSizes());
    for (const int side : {16, 24, 32, 64}) {
      for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
        const QSize size(side, side);
        QCOMPARE(later.actualSize(size, mode), own.actualSize(size, mode));
        QCOMPARE(later.pixmap(size, mode).toImage(), own.pixmap(size, mode).toImage());
      }
    }
    QImage painted(40, 40, QImage::Format_ARGB32_Premultiplied);
    QImage expected = painted;
    for (QImage* image : {&painted, &expected}) image->fill(Qt::white);
    {
      QPainter painter(&painted);
      later.paint(&painter, QRect(2, 3, 32, 30));
    }
    {
      QPainter painter(&expected);
      own.paint(&painter, QRect(2, 3, 32, 30));
    }
    QCOMPARE(painted, expected);
  }

  // The desktop clipboard is first asked once a window of the program is on
  // screen: before that nothing can be pasted.
  void blockClipboardIsAskedOnceAWindowShows() {
    QtBlockClipboard clipboard;
    QVERIFY(clipboard.SetData("CorvanTestFormat", {1, 2, 3}));
    QVERIFY(!clipboard.HasFormat("CorvanTestFormat"));
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(clipboard.HasFormat("CorvanTestFormat"));
    QVERIFY(!clipboard.HasFormat("CorvanOtherFormat"));
    window.hide();
    QVERIFY(!clipboard.HasFormat("CorvanTestFormat"));
  }
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
