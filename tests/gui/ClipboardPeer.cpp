#include "ClipboardPeer.h"

#include <QCoreApplication>
#include <QTest>
#include <cstdio>
#include <thread>

namespace {

// Far more than any machine takes to start the peer or let it go.
constexpr int kLongestWaitMs = 120000;

}  // namespace

bool ClipboardPeer::Start(std::string_view role, const QByteArray& ready) {
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start(QCoreApplication::applicationFilePath(), {QString::fromUtf8(role.data(), static_cast<qsizetype>(role.size()))});
  if (!process_.waitForStarted()) return false;
  QByteArray said;
  const bool answered = QTest::qWaitFor(
      [&] { return (said += process_.readAllStandardOutput()).contains(ready) || process_.state() == QProcess::NotRunning; },
      kLongestWaitMs);
  return answered && said.contains(ready) && process_.state() == QProcess::Running;
}

int ClipboardPeer::Finish() {
  process_.closeWriteChannel();
  // The peer may still talk to this process's clipboard as it goes, so the
  // event loop keeps running while it ends.
  if (!QTest::qWaitFor([&] { return process_.state() == QProcess::NotRunning; }, kLongestWaitMs)) return -1;
  return process_.exitCode();
}

int ServeClipboardUntilInputCloses(const char* ready) {
  std::puts(ready);
  std::fflush(stdout);
  std::thread input([] {
    while (std::fgetc(stdin) != EOF) {
    }
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  });
  const int status = QCoreApplication::exec();
  input.join();
  return status;
}
