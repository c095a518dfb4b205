#include <QtTest>

#include "app/MainFrame.h"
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
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
