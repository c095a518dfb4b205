// The document/view layer: routing of commands and their states, the
// save-changes prompt and the dialog filters; the message pump of a loop
// that a handler runs itself; where the session bus is looked for; which
// of Qt's libraries are opened ahead of the application object.
#include <QActionEvent>
#include <QWidget>
#include <QtTest>

#include "ScriptedServices.h"
#include "platform/Command.h"
#include "platform/CommandRouter.h"
#include "platform/Posting.h"
#include "platform/QtLibrariesAhead.h"
#include "platform/SessionBusFirst.h"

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

  // Only where every way to a bus is missing is the helper not looked for.
  void sessionBusIsNowhereOnlyWithoutAnyWayToIt_data() {
    QTest::addColumn<bool>("address");
    QTest::addColumn<bool>("display");
    QTest::addColumn<QString>("runtimeHolds");
    QTest::addColumn<QString>("helperPath");
    QTest::addColumn<bool>("nowhere");
    // Folders: "helper" holds a runnable dbus-launch, "unrunnable" one that
    // cannot be run, "empty" none; "runtime" holds what the row names.
    QTest::newRow("nothing anywhere") << false << true << "" << "empty" << true;
    QTest::newRow("address named") << true << true << "" << "empty" << false;
    QTest::newRow("no display") << false << false << "" << "empty" << false;
    QTest::newRow("bus socket in the runtime folder") << false << true << "bus" << "empty" << false;
    QTest::newRow("other files in the runtime folder") << false << true << "busy" << "empty" << true;
    QTest::newRow("helper in the first folder") << false << true << "" << "helper:empty" << false;
    QTest::newRow("helper in a later folder") << false << true << "" << "empty::helper" << false;
    QTest::newRow("helper that cannot run") << false << true << "" << "unrunnable:empty" << true;
  }
  void sessionBusIsNowhereOnlyWithoutAnyWayToIt() {
    QFETCH(bool, address);
    QFETCH(bool, display);
    QFETCH(QString, runtimeHolds);
    QFETCH(QString, helperPath);
    QFETCH(bool, nowhere);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    for (const char* folder : {"runtime", "helper", "unrunnable", "empty"}) QVERIFY(dir.mkdir(folder));
    const auto makeFile = [&](const QString& path, QFile::Permissions permissions) {
      QFile file(dir.filePath(path));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.close();
      QVERIFY(file.setPermissions(permissions));
    };
    makeFile("helper/dbus-launch", QFile::ReadOwner | QFile::ExeOwner);
    makeFile("unrunnable/dbus-launch", QFile::ReadOwner);
    if (!runtimeHolds.isEmpty()) makeFile("runtime/" + runtimeHolds, QFile::ReadOwner);
    QStringList folders;
    for (const QString& folder : helperPath.split(':')) folders << (folder.isEmpty() ? QString() : dir.filePath(folder));
    const QByteArray runtimeDir = QFile::encodeName(dir.filePath("runtime"));
    SessionBusSearch search{address ? "unix:path=/run/user/1000/bus" : nullptr, display ? ":0" : nullptr,
                            runtimeDir.constData(), QFile::encodeName(folders.join(':')).toStdString()};
    QCOMPARE(SessionBusIsNowhere(search), nowhere);
  }

  // Qt's X libraries are opened ahead only where Qt will take X and its own
  // plugin folder; the compose plugin only where no other input method is
  // asked for.
  void qtLibrariesOpenedAheadAreThoseOfTheXPlatform_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("pluginPath");
    QTest::addColumn<QString>("inputMethod");
    QTest::addColumn<bool>("platformArgument");
    QTest::addColumn<QString>("pluginFolder");
    QTest::addColumn<QStringList>("files");
    // "-" stands for an unset variable.
    const QString qt = QStringLiteral("/qt/plugins");
    const QStringList x{qt + "/platforms/libqxcb.so",
                        qt + "/platforminputcontexts/libcomposeplatforminputcontextplugin.so", "libXcursor.so.1"};
    const QStringList xWithoutCompose{x[0], x[2]};
    QTest::newRow("nothing asked") << "-" << "-" << "-" << "-" << false << qt << x;
    QTest::newRow("X asked") << "xcb" << "-" << "-" << "-" << false << qt << x;
    QTest::newRow("X asked with arguments") << "xcb:nograb" << "-" << "-" << "-" << false << qt << x;
    QTest::newRow("X first of two") << "xcb;wayland" << "-" << "-" << "-" << false << qt << x;
    QTest::newRow("empty platform") << "" << "-" << "-" << "" << false << qt << x;
    QTest::newRow("X session") << "-" << "x11" << "-" << "-" << false << qt << x;
    QTest::newRow("X asked in a Wayland session") << "xcb" << "wayland" << "-" << "-" << false << qt << x;
    QTest::newRow("compose asked") << "-" << "-" << "-" << "compose" << false << qt << x;
    QTest::newRow("other input method") << "-" << "-" << "-" << "ibus" << false << qt << xWithoutCompose;
    QTest::newRow("offscreen") << "offscreen" << "-" << "-" << "-" << false << qt << QStringList();
    QTest::newRow("Wayland first of two") << "wayland;xcb" << "-" << "-" << "-" << false << qt << QStringList();
    QTest::newRow("Wayland session") << "-" << "wayland" << "-" << "-" << false << qt << QStringList();
    QTest::newRow("platform on the command line") << "-" << "-" << "-" << "-" << true << qt << QStringList();
    QTest::newRow("further plugin folders") << "-" << "-" << "/opt/plugins" << "-" << false << qt << QStringList();
    QTest::newRow("no plugin folder") << "-" << "-" << "-" << "-" << false << QString() << QStringList();
  }
  void qtLibrariesOpenedAheadAreThoseOfTheXPlatform() {
    QFETCH(QString, platform);
    QFETCH(QString, sessionType);
    QFETCH(QString, pluginPath);
    QFETCH(QString, inputMethod);
    QFETCH(bool, platformArgument);
    QFETCH(QString, pluginFolder);
    QFETCH(QStringList, files);
    const QByteArray values[] = {platform.toUtf8(), sessionType.toUtf8(), pluginPath.toUtf8(), inputMethod.toUtf8()};
    const auto value = [&](int i) { return values[i] == "-" ? nullptr : values[i].constData(); };
    const QtLibrarySearch search{value(0), value(1), value(2), value(3), platformArgument, pluginFolder.toStdString()};
    QStringList opened;
    for (const std::string& file : QtLibrariesToOpenAhead(search)) opened << QString::fromStdString(file);
    QCOMPARE(opened, files);
  }

  // The address named for the bus library alone is gone again for the
  // programs started later.
  void connectingWhereNoBusIsLeavesTheEnvironmentAsItWas() {
    QTemporaryDir nowhere;
    QVERIFY(nowhere.isValid());
    const QByteArray folder = QFile::encodeName(nowhere.path());
    // Where the helper is installed, connecting could start a bus.
    if (!SessionBusIsNowhere({nullptr, ":99", folder.constData(), "/usr/bin:" + folder.toStdString()}))
      QSKIP("a bus helper is installed here");
    const char* names[] = {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "XDG_RUNTIME_DIR", "PATH"};
    QByteArray saved[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i) saved[i] = qgetenv(names[i]);
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DISPLAY", ":99");
    qputenv("XDG_RUNTIME_DIR", folder);
    qputenv("PATH", folder);
    ConnectSessionBusFirst();
    const bool addressLeft = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    for (std::size_t i = 0; i < std::size(names); ++i) {
      if (saved[i].isNull()) qunsetenv(names[i]);
      else qputenv(names[i], saved[i]);
    }
    QVERIFY(!addressLeft);
  }
};

QTEST_MAIN(PlatformTest)
#include "PlatformTest.moc"
