#include "platform/SessionBusFirst.h"

#include <unistd.h>

#include <QDBusConnection>
#include <cstdlib>
#include <string_view>

namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";
// An address of no known kind: the bus library refuses it at once, where
// with no address at all it forks to look for a helper.
constexpr const char* kNoBus = "disabled:";
// The bus library tries its own installation's folder first, then PATH;
// without PATH a program search takes the C library's default.
constexpr std::string_view kHelperFolder = "/usr/bin";
constexpr std::string_view kDefaultPath = "/bin:/usr/bin";

bool Named(const char* value) { return value != nullptr && value[0] != '\0'; }

bool CanRun(std::string_view folders, std::string_view program) {
  while (true) {
    const auto colon = folders.find(':');
    const auto folder = folders.substr(0, colon);
    // An empty entry is the current folder, as in any program search.
    std::string path = folder.empty() ? std::string(".") : std::string(folder);
    path.append("/").append(program);
    if (access(path.c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) return false;
    folders.remove_prefix(colon + 1);
  }
}

}  // namespace

bool SessionBusIsNowhere(const SessionBusSearch& search) {
  if (Named(search.address) || !Named(search.display)) return false;
  if (Named(search.runtimeDir) && access((std::string(search.runtimeDir) + "/bus").c_str(), F_OK) == 0) return false;
  return !CanRun(search.helperPath, "dbus-launch");
}

void ConnectSessionBusFirst() {
  const char* path = std::getenv("PATH");
  SessionBusSearch search{std::getenv(kAddressVariable), std::getenv("DISPLAY"), std::getenv("XDG_RUNTIME_DIR"),
                          std::string(kHelperFolder)};
  search.helperPath.append(":").append(path != nullptr ? std::string_view(path) : kDefaultPath);
  // Where no bus can be found, the fork for the helper and the helper's
  // failed start only keep the window waiting, several milliseconds on a
  // loaded machine. Named an address it refuses, the library fails at
  // once; Qt keeps that unconnected connection for the process, and the
  // environment is put back for the programs started later.
  const bool nowhere = SessionBusIsNowhere(search);
  if (nowhere) setenv(kAddressVariable, kNoBus, 1);
  // Made before the application object, the connection hands on its
  // messages as they come rather than from the first turn of the event
  // loop; those for objects of the main thread still wait for that loop.
  QDBusConnection::sessionBus();
  if (nowhere) unsetenv(kAddressVariable);
}
