#pragma once

#include <string>
#include <thread>
#include <vector>

// Under X, the application object opens Qt's X platform plugin and with it
// a score of libraries (Qt's X support, the xcb extensions, the keyboard
// library), then the plugin opens the compose input method's plugin, and
// the first window's cursor opens the X cursor library: each open maps the
// files, relocates them and runs their constructors, milliseconds of the
// main thread's way to the window. Made early in main, this opens the same
// files on a thread of its own meanwhile; the dynamic loader keeps one copy
// of a library for the process, so Qt's own opens then find them loaded, or
// wait for the rest of the one load. The libraries stay loaded, as Qt keeps
// its plugins. Where Qt will choose another platform or may find its
// plugins elsewhere, nothing is opened. Make it once, on the main thread,
// before the application object and after anything that forks; Finish()
// waits for the thread.
class QtLibrariesAhead {
 public:
  QtLibrariesAhead(int argc, char** argv);
  ~QtLibrariesAhead();
  QtLibrariesAhead(const QtLibrariesAhead&) = delete;
  QtLibrariesAhead& operator=(const QtLibrariesAhead&) = delete;

  void Finish();

 private:
  std::thread thread_;
};

// What decides the libraries Qt opens on its way to the first window, as
// the environment and command line give it (null where a variable is
// unset): the platform asked for (QT_QPA_PLATFORM), the desktop session's
// kind (XDG_SESSION_TYPE), further plugin folders (QT_PLUGIN_PATH), the
// input method asked for (QT_IM_MODULE), whether the command line names a
// platform, and the folder of Qt's own plugins.
struct QtLibrarySearch {
  const char* platform = nullptr;
  const char* sessionType = nullptr;
  const char* pluginPath = nullptr;
  const char* inputMethod = nullptr;
  bool platformArgument = false;
  std::string pluginFolder;
};

// The search of this process: its environment, its command line and Qt's
// plugin folder.
QtLibrarySearch QtLibrarySearchOfProcess(int argc, char** argv);

// The files to open ahead, in the order Qt opens them: the X platform
// plugin, the compose input method's plugin where no other method is asked
// for, and the X cursor library; none where Qt may take another platform
// or other plugins.
std::vector<std::string> QtLibrariesToOpenAhead(const QtLibrarySearch& search);
