#pragma once

#include <QByteArray>
#include <QProcess>
#include <string_view>

// What crosses between two running programs through the X clipboard is
// tested with a second process of the test itself on the same X server: the
// peer puts something on the clipboard, says so on its output and keeps
// serving the clipboard until its input closes.
class ClipboardPeer {
 public:
  // Starts this test's own program with `role` and waits until it printed
  // `ready`; false when it ended first.
  bool Start(std::string_view role, const QByteArray& ready);
  // Closes the peer's input and waits for it to end: its exit status, or -1
  // when it did not end.
  int Finish();

 private:
  QProcess process_;
};

// In the peer, once its clipboard holds what it offers: prints `ready` and
// serves the clipboard from the event loop until the input closes. The
// program ends without closing its windows, which would ask about saving.
int ServeClipboardUntilInputCloses(const char* ready);
