// Times a program from its start until its first top-level window is
// mapped on the X server in DISPLAY, then ends it.
// Usage: window-map-time PROGRAM [ARG ...]
// Prints on one line the milliseconds of wall time and the milliseconds of
// processor time the program (all its threads) had used by then; exit
// status 1 when the program ended, or showed no window within 60 s. On a
// loaded machine the processor time varies much less than the wall time.
//
// It listens to the root window before it starts the program, so the
// figure holds no polling delay: without a window manager a top-level
// window is a child of the root, and its map is reported there.
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTimeout = std::chrono::seconds(60);

struct ConnectionCloser {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

enum class Outcome { Mapped, Ended, TimedOut };

double Milliseconds(const timespec& time) { return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6; }

// Waits for the map of a window that is not override-redirect (a menu or
// tooltip is not the program's window).
Outcome WaitForMap(xcb_connection_t* connection, pid_t child) {
  const auto deadline = Clock::now() + kTimeout;
  pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
  while (Clock::now() < deadline) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
                          !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
      std::free(event);
      if (mapped) return Outcome::Mapped;
    }
    if (xcb_connection_has_error(connection)) return Outcome::TimedOut;
    if (waitpid(child, nullptr, WNOHANG) == child) return Outcome::Ended;
    poll(&fd, 1, 50);
  }
  return Outcome::TimedOut;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: window-map-time PROGRAM [ARG ...]\n");
    return 2;
  }
  std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(xcb_connect(nullptr, nullptr));
  if (xcb_connection_has_error(connection.get())) {
    std::fprintf(stderr, "no X server in DISPLAY\n");
    return 2;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_void_cookie_t cookie =
      xcb_change_window_attributes_checked(connection.get(), screen->root, XCB_CW_EVENT_MASK, &mask);
  if (xcb_generic_error_t* error = xcb_request_check(connection.get(), cookie)) {
    std::free(error);
    std::fprintf(stderr, "cannot listen to the root window\n");
    return 2;
  }

  const auto start = Clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", argv[1]);
    return 2;
  }
  clockid_t childClock{};
  const bool haveClock = clock_getcpuclockid(child, &childClock) == 0;
  const Outcome outcome = WaitForMap(connection.get(), child);
  const auto elapsed = Clock::now() - start;
  // Read before the program is ended, while its clock still runs.
  timespec used{};
  const bool haveUsed = haveClock && outcome == Outcome::Mapped && clock_gettime(childClock, &used) == 0;
  if (outcome != Outcome::Ended) {
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
  }
  if (outcome != Outcome::Mapped) {
    std::fprintf(stderr, "%s showed no window\n", argv[1]);
    return 1;
  }
  if (!haveUsed) {
    std::fprintf(stderr, "cannot read the processor time of %s\n", argv[1]);
    return 1;
  }
  std::printf("%.1f %.1f\n", std::chrono::duration<double, std::milli>(elapsed).count(), Milliseconds(used));
  return 0;
}
