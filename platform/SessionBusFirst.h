#pragma once

#include <string>

// Connects the process to the desktop's session bus before anything else
// is built. Qt's accessibility bridge asks for that connection when the
// first widget changes state, in the middle of building the main window.
// Where the environment names no bus, asking starts a helper process to
// find or start one: a fork, which costs a large process more (every page
// it has written is copied or marked again, and each later write to one of
// them faults), and costs the main window's start most when it comes in
// its middle. Made at the top of main, the same fork is cheap, and the
// bridge finds the connection, or that there is none, already made; Qt
// keeps one session-bus connection per process. Call once, on the main
// thread, before the application object or any other thread exists.
void ConnectSessionBusFirst();

// Where the session bus is looked for, as the environment gives it (null
// where a variable is unset): its address, the X display, the runtime
// folder that may hold the bus's socket, and the folders, separated by
// colons, searched for the helper that finds or starts a bus for the
// display.
struct SessionBusSearch {
  const char* address = nullptr;
  const char* display = nullptr;
  const char* runtimeDir = nullptr;
  std::string helperPath;
};

// True where looking for the bus can only end in a helper process that
// fails to start: no address is named, the runtime folder holds no socket
// "bus", an X display is named (without one no helper is tried) and no
// "dbus-launch" can be run from the helper path.
bool SessionBusIsNowhere(const SessionBusSearch& search);
