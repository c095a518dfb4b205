#include "platform/QtLibrariesAhead.h"

#include <dlfcn.h>

#include <QLibraryInfo>
#include <QString>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

namespace {

bool Named(const char* value) { return value != nullptr && value[0] != '\0'; }

// The platform Qt tries first for a QT_QPA_PLATFORM value: the first of a
// list separated by semicolons, without its arguments after a colon.
std::string_view FirstPlatform(std::string_view value) {
  value = value.substr(0, value.find(';'));
  return value.substr(0, value.find(':'));
}

bool NamesAPlatform(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> QtLibrariesToOpenAhead(const QtLibrarySearch& search) {
  // Qt takes the platform asked for, else Wayland in a Wayland session of
  // most desktops, else X; plugins of other folders come before its own.
  if (search.platformArgument || Named(search.pluginPath) || search.pluginFolder.empty()) return {};
  if (Named(search.platform) && FirstPlatform(search.platform) != "xcb") return {};
  if (!Named(search.platform) && Named(search.sessionType) && std::string_view(search.sessionType) == "wayland") {
    return {};
  }
  std::vector<std::string> files{search.pluginFolder + "/platforms/libqxcb.so"};
  // The X plugin starts the input method asked for, compose by default.
  if (!Named(search.inputMethod) || std::string_view(search.inputMethod) == "compose") {
    files.push_back(search.pluginFolder + "/platforminputcontexts/libcomposeplatforminputcontextplugin.so");
  }
  // The name by which the X plugin opens it for the first cursor.
  files.emplace_back("libXcursor.so.1");
  return files;
}

QtLibrarySearch QtLibrarySearchOfProcess(int argc, char** argv) {
  return {std::getenv("QT_QPA_PLATFORM"), std::getenv("XDG_SESSION_TYPE"), std::getenv("QT_PLUGIN_PATH"),
          std::getenv("QT_IM_MODULE"), NamesAPlatform(argc, argv),
          QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString()};
}

QtLibrariesAhead::QtLibrariesAhead(int argc, char** argv) {
  std::vector<std::string> files = QtLibrariesToOpenAhead(QtLibrarySearchOfProcess(argc, argv));
  if (files.empty()) return;
  // Without a thread to spare, Qt opens each when it first needs it.
  try {
    thread_ = std::thread([files = std::move(files)] {
      // Opened as Qt opens its plugins: symbols bound on first call, kept
      // to the library. A file that will not open is left to Qt.
      for (const std::string& file : files) static_cast<void>(dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL));
    });
  } catch (const std::system_error&) {
  }
}

QtLibrariesAhead::~QtLibrariesAhead() { Finish(); }

void QtLibrariesAhead::Finish() {
  if (thread_.joinable()) thread_.join();
}
