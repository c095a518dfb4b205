// The document/view layer: routing of commands and their states, the
// save-changes prompt and the dialog filters; the message pump of a loop
// that a handler runs itself.
#include <QActionEvent>
#include <QWidget>
#include <QtTest>

#include "ScriptedServices.h"
#include "platform/Command.h"
#include "platform/CommandRouter.h"
#include "platform/Posting.h"

namespace {

// Counts the user events it is sent.
struct UserEventCounter final : QObject {
  int received = 0;
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    ++received;
    return true;
  }
};

// Records the actions it is given and every change it is told of.
struct ActionWatcher final : QWidget {
  int changes = 0;
  QStringList promptsWhenAdded;
  void actionEvent(QActionEvent* event) override {
    if (event->type() == QEvent::ActionChanged) ++changes;
    if (event->type() == QEvent::ActionAdded) promptsWhenAdded << event->action()->statusTip();
  }
};

}  // namespace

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

  // A command's prompt and tip come with its new action, state and all, so
  // the window that holds it is told of no change; an action that exists
  // takes new texts as any change.
  void actionsAreMadeWithTheirTexts() {
    CommandTarget frame;
    frame.OnUpdate(1, [](CommandUpdate& u) { u.SetCheck(true); });
    ActionWatcher owner;
    CommandRouter router(&owner, [&] { return std::vector<const CommandTarget*>{&frame}; });
    QAction* action = router.Action(1, QStringLiteral("prompt"), QStringLiteral("tip"));
    QCOMPARE(owner.promptsWhenAdded, QStringList{QStringLiteral("prompt")});
    QCOMPARE(owner.changes, 0);
    QCOMPARE(action->toolTip(), QStringLiteral("tip"));
    QVERIFY(action->isEnabled() && action->isChecked());
    QCOMPARE(router.Action(1), action);

    QCOMPARE(router.Action(1, QStringLiteral("other"), QStringLiteral("tip")), action);
    QCOMPARE(action->statusTip(), QStringLiteral("other"));
    QCOMPARE(owner.changes, 1);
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

  // A loop run by a posted call (the run loop) gets the events posted
  // before the call, also those sorted after it (a repaint request is
  // posted at low priority), though nothing is posted while it runs.
  void aLoopInAPostedCallGetsWhatWasPostedBeforeIt() {
    UserEventCounter counter;
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User), Qt::LowEventPriority);
    constexpr int kMostTurns = 100;
    int turns = -1;
    int receivedInLoop = 0;
    PostCall(&counter, [&] {
      for (turns = 0; counter.received == 0 && turns < kMostTurns; ++turns) PumpPendingEvents();
      receivedInLoop = counter.received;
    });
    QTRY_VERIFY(turns >= 0);
    QCOMPARE(receivedInLoop, 1);
    QCOMPARE(turns, 1);
  }
};

QTEST_MAIN(PlatformTest)
#include "PlatformTest.moc"
