// The document/view layer: routing of commands and their states, the
// save-changes prompt and the dialog filters.
#include <QtTest>

#include "ScriptedServices.h"
#include "platform/Command.h"
#include "platform/CommandRouter.h"

class PlatformTest : public QObject {
  Q_OBJECT

 private slots:
  void routeTakesTheFirstHandler() {
    CommandTarget view, document, frame, app;
    QStringList ran;
    view.OnCommand(1, [&] { ran << "view"; });
    document.OnCommand(1, [&] { ran << "document"; });
    document.OnCommand(2, [&] { ran << "document"; });
    app.OnCommandRange(10, 19, [&](int id) { ran << QString("app %1").arg(id); });
    QWidget owner;
    CommandRouter router(&owner, [&] { return std::vector<const CommandTarget*>{&view, &document, &frame, &app}; });
    QVERIFY(router.Execute(1));
    QVERIFY(router.Execute(2));
    QVERIFY(router.Execute(13));
    QVERIFY(!router.Execute(20));
    QCOMPARE(ran, (QStringList{"view", "document", "app 13"}));
  }

  void statesComeFromUpdateHandlers() {
    CommandTarget view, frame;
    bool checked = false;
    view.OnCommand(1, [] {});
    frame.OnUpdate(1, [](CommandUpdate& u) { u.Enable(false); });  // the update handler wins
    frame.OnCommand(2, [] {});
    frame.OnUpdate(3, [&](CommandUpdate& u) { u.SetCheck(checked); });
    QWidget owner;
    CommandRouter router(&owner, [&] { return std::vector<const CommandTarget*>{&view, &frame}; });
    QVERIFY(!router.StateOf(1).Enabled());
    QVERIFY(!router.Execute(1));
    QVERIFY(router.StateOf(2).Enabled());    // handled, no update handler
    QVERIFY(!router.StateOf(4).Enabled());   // handled nowhere
    QVERIFY(!router.StateOf(3).Checked());
    checked = true;
    QAction* action = router.Action(3);
    router.UpdateAll();
    QVERIFY(action->isCheckable() && action->isChecked());
    QVERIFY(!router.Action(4)->isEnabled());
  }

  void filtersBecomeQtNameFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("program") << "程序图文件(*.rbt)|*.rbt||" << "程序图文件(*.rbt) (*.rbt)";
    QTest::newRow("two") << "场地文件(*.map)|*.map|所有文件|*.*||" << "场地文件(*.map) (*.map);;所有文件 (*.*)";
    QTest::newRow("patterns") << "图片|*.png;*.bmp||" << "图片 (*.png *.bmp)";
  }
  void filtersBecomeQtNameFilters() {
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(QtNameFilters(filter), expected);
  }

  void defaultExtensionOnlyWhenMissing() {
    QCOMPARE(WithDefaultExtension("/a/b", "rbt"), QString("/a/b.rbt"));
    QCOMPARE(WithDefaultExtension("/a/b.RBT", "rbt"), QString("/a/b.RBT"));
    QCOMPARE(WithDefaultExtension("/a.d/b", "map"), QString("/a.d/b.map"));
  }
};

QTEST_MAIN(PlatformTest)
#include "PlatformTest.moc"
