#pragma once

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
// thread, before the application object exists.
void ConnectSessionBusFirst();
