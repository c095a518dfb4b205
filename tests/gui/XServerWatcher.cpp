/*
 * Drives and watches the X display through its own xcb connection. The constructor finds the root
 * window of the display's screen and records in problem_ why the watcher cannot work. MoveTo and
 * Click inject pointer input through XTEST and then wait on a round trip. Watch starts one thread
 * per area; each thread repeatedly grabs its area's pixels and hashes them, appends the time of
 * every hash change under mutex_, and bumps an atomic counter. Stop must run before the areas are
 * replaced or the connection closes, so Watch and the destructor both call it first.
 */
#include "XServerWatcher.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::uint8_t kLeftButton = 1;

// FNV-1a over the pixels, eight bytes at a time: two readings differ when
// their hashes do.
std::uint64_t HashOf(const std::uint8_t* bytes, std::size_t length) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  std::size_t i = 0;
  // Each step mixes a whole 64-bit word, and the bound i + 8 <= length keeps memcpy inside the
  // buffer. For 13 bytes that is one word step over bytes 0 to 7, then five single-byte steps in
  // the loop below. The word is read in host byte order, so hashes are only comparable within one
  // machine.
  for (; i + sizeof(std::uint64_t) <= length; i += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, sizeof(word));
    hash = (hash ^ word) * 0x100000001b3ull;
  }
  for (; i < length; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
  return hash;
}

}  // namespace

XServerWatcher::XServerWatcher() {
  int screenNumber = 0;
  // A null display name makes xcb use $DISPLAY and report the screen number it names, which
  // selects the root below.
  connection_ = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(connection_) != 0) {
    problem_ = QStringLiteral("no connection to the X server");
    return;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  // Steps the roots iterator forward to the requested screen; if the server has fewer screens, rem
  // reaches 0 and the check below catches it.
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem == 0) {
    problem_ = QStringLiteral("the X server has no such screen");
    return;
  }
  root_ = screens.data->root;
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection_, &xcb_test_id);
  // The connection stays open even when XTEST is missing, which is why the destructor disconnects
  // unconditionally.
  if (xtest == nullptr || xtest->present == 0) problem_ = QStringLiteral("the X server has no XTEST extension");
}

XServerWatcher::~XServerWatcher() {
  // Joins the watching threads first, because they issue requests on connection_.
  Stop();
  xcb_disconnect(connection_);
}

void XServerWatcher::Sync() {
  // A request that has a reply forces a round trip, and the server handles one connection's
  // requests in order, so every earlier fake input has been processed on return.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

void XServerWatcher::MoveTo(QPoint screen) {
  // Detail 0 makes the motion absolute in root-window coordinates; X coordinates are 16-bit, so
  // the point must fit in that range.
  xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<std::int16_t>(screen.x()),
                      static_cast<std::int16_t>(screen.y()), 0);
  Sync();
}

void XServerWatcher::Click() {
  // Root XCB_NONE with zero coordinates leaves the pointer where it is, so the click lands
  // wherever MoveTo last put it.
  xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, kLeftButton, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, kLeftButton, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  Sync();
}

std::uint64_t XServerWatcher::Read(const QRect& area) {
  // A ZPixmap of all planes (~0u) gives the raw pixel bytes that are hashed below.
  const xcb_get_image_cookie_t cookie = xcb_get_image(
      connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(area.x()),
      static_cast<std::int16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
      static_cast<std::uint16_t>(area.height()), ~0u);
  xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_, cookie, nullptr);
  // A failed grab, such as one for an area off the screen, reads as 0, so consecutive failures
  // never count as a change.
  if (reply == nullptr) return 0;
  const std::uint64_t hash =
      HashOf(xcb_get_image_data(reply), static_cast<std::size_t>(xcb_get_image_data_length(reply)));
  std::free(reply);
  return hash;
}

void XServerWatcher::Watch(std::vector<Area> areas) {
  // The old threads hold references into areas_ and index times_, so they must be joined before
  // either is replaced.
  Stop();
  // counts_ has a fixed kMostAreas slots, so with six areas only the first four are watched.
  areas.resize(std::min(areas.size(), kMostAreas));
  areas_ = std::move(areas);
  times_.assign(areas_.size(), {});
  for (auto& count : counts_) count = 0;
  // Cleared before the threads start; a stale true left by an earlier Stop would end each loop at
  // once.
  stop_ = false;
  started_ = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < areas_.size(); ++i) threads_.emplace_back([this, i] { Loop(i); });
}

void XServerWatcher::Stop() {
  stop_ = true;
  // A thread only sees stop_ after its current sleep and read, so Stop can block for about one
  // period plus one grab.
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

std::vector<std::int64_t> XServerWatcher::ChangeTimes(std::size_t area) const {
  const std::lock_guard lock(mutex_);
  // Returns a copy taken under the lock, because the watching thread may be appending; an unknown
  // area gives an empty list.
  return area < times_.size() ? times_[area] : std::vector<std::int64_t>{};
}

void XServerWatcher::Loop(std::size_t area) {
  const Area& watched = areas_[area];
  // The first reading is only the baseline and never counts as a change.
  std::uint64_t last = Read(watched.rect);
  while (!stop_) {
    std::this_thread::sleep_for(watched.period);
    // The timestamp is taken before the grab, so a change is dated to the start of the read that
    // saw it.
    const auto now = std::chrono::steady_clock::now();
    const std::uint64_t reading = Read(watched.rect);
    if (reading == last) continue;
    last = reading;
    {
      const std::lock_guard lock(mutex_);
      times_[area].push_back(std::chrono::duration_cast<std::chrono::milliseconds>(now - started_).count());
    }
    // Incremented after the time is stored, so once changes() reports n, ChangeTimes holds at
    // least n entries.
    ++counts_[area];
  }
}
