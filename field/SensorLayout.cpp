/*
 * Builds, writes and reads a robot's sensor layout. SetDefaults fills the slots group by group
 * from the size and direction tables, then applies the fixed overrides. ImageOf lays the layout
 * out as the file's bytes. LoadFromBytes reads a file by copying it over such an image of the
 * current layout and parsing that copy with TakeImage, so the file's slot count decides the layout
 * and any bytes the file lacks keep the current values. The default-layout functions repeat this
 * for each default robot under the user data folder.
 */
#include "field/SensorLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "program/Archive.h"
#include "program/DataFolder.h"
#include "program/FileBytes.h"
#include "program/Release.h"
#include "program/UserFiles.h"

namespace {

constexpr std::string_view kTag1{"zep\0", 4};
constexpr std::string_view kTag2{"sdd\0", 4};
// Written into every file; loading reads past the version and the bytes-per-value field without
// looking at them.
constexpr std::int32_t kFormatVersion = 3;
constexpr std::int32_t kBytesPerValue = 4;
// The slot count follows the two 4-byte tags and the version, at bytes 12-15.
constexpr std::size_t kSlotCountOffset = 12;

// Sensor groups in slot order (slots 0..46); slots 47-50 belong to none.
constexpr int kGroupSizes[] = {4, 1, 1, 4, 1, 1, 1, 1, 1, 1, 1, 1, 4, 4, 1, 4, 1, 1, 1, 1, 1, 1, 4, 1, 1, 4};
// Groups mounted further out (touch and proximity sensors), by first slot.
constexpr int kOuterGroupStarts[] = {6, 18};
// Outer groups sit at 1.2 radii, 12 cm with the default radius of 10. The group sizes add up to
// 47, so the groups of four starting at slots 6 and 18 (slots 6-9 and 18-21) are the outer ones.
constexpr double kOuterDistanceFactor = 1.2;
// The i-th sensor of a group faces forward, left, right, backward.
constexpr float kGroupDirections[] = {0.0f, 1.5707964f, 4.712389f, 3.1415927f};

// Track and brightness sensors: two ahead to either side, two at the centre.
struct SlotOverride {
  int slot;
  float distance;
  float angle;
};
// Applied after the group loop, so they replace distance and angle of slots 22-25 and 37-40, each
// a group of four. The facing direction keeps the group's value.
constexpr SlotOverride kOverrides[] = {
    {22, 11.18034f, 0.4636476f}, {37, 11.18034f, 0.4636476f},  // ahead, left
    {23, 11.18034f, 5.8195372f}, {38, 11.18034f, 5.8195372f},  // ahead, right
    {24, 0.0f, 0.0f},            {25, 0.0f, 0.0f},             // centre
    {39, 0.0f, 0.0f},            {40, 0.0f, 0.0f},
};

constexpr int kEarlierSlots = 47;

// A 47-slot file is the earlier release's; any other count is read in the
// active release's layout (the count was never checked).
int SlotsOfFile(std::span<const std::uint8_t> bytes) {
  // Only called after IsLayoutHeader has required 20 bytes, so bytes 12-15 exist.
  ArchiveReader header(bytes.subspan(kSlotCountOffset, 4), {});
  const std::int32_t count = header.GetInt32();
  // Example: a stored 47 gives 47 and a stored 51 gives 51; a stored 0 or 1000 gives the active
  // release's count.
  return count == kEarlierSlots || count == kMaxSensorSlots ? count : ActiveRelease().sensorSlots;
}

}  // namespace

// Reading is bounded at 64 KiB and checks the 20-byte head with IsLayoutHeader.
const FileKind kSensorLayoutFileKind{std::uint64_t{64} << 10, kLayoutHeaderSize, CSensorCollectInfo::IsLayoutHeader};

void CSensorCollectInfo::SetDefaults() {
  m_robotRadius = 10.0f;
  int slot = 0;
  // The slot counter runs on across groups and ends at 47, so slots 47-50 are not touched and keep
  // whatever they held.
  for (const int size : kGroupSizes) {
    const bool outer = std::ranges::find(kOuterGroupStarts, slot) != std::end(kOuterGroupStarts);
    const float distance = outer ? static_cast<float>(kOuterDistanceFactor * m_robotRadius) : m_robotRadius;
    for (int i = 0; i < size; ++i, ++slot) {
      m_distance[slot] = distance;
      // Position angle and facing both take the group direction: the first sensor of a group sits
      // at and faces the front, the fourth the back.
      m_angle[slot] = kGroupDirections[i];
      m_heading[slot] = kGroupDirections[i];
    }
  }
  for (const SlotOverride& o : kOverrides) {
    m_distance[o.slot] = o.distance;
    m_angle[o.slot] = o.angle;
  }
}

bool CSensorCollectInfo::IsLayoutHeader(std::span<const std::uint8_t> header) {
  if (header.size() < kLayoutHeaderSize) return false;
  const auto matches = [&](std::size_t offset, std::string_view tag) {
    // Three bytes per tag: the zero at offsets 3 and 7 is not compared.
    return std::equal(tag.begin(), tag.begin() + 3, header.begin() + static_cast<std::ptrdiff_t>(offset));
  };
  return matches(0, kTag1) && matches(4, kTag2);
}

std::vector<std::uint8_t> CSensorCollectInfo::ImageOf(int slots) const {
  ArchiveWriter ar;
  ar.PutRaw(kTag1);
  ar.PutRaw(kTag2);
  ar.PutInt32(kFormatVersion);
  ar.PutInt32(slots);
  ar.PutInt32(kBytesPerValue);
  // Each array is written whole before the next. The image is 20 + 12*slots + 4 bytes: 636 for 51
  // slots, 588 for 47.
  for (const auto* values : {&m_distance, &m_angle, &m_heading}) {
    for (int s = 0; s < slots; ++s) ar.PutFloat((*values)[s]);
  }
  ar.PutFloat(m_robotRadius);
  return ar.TakeBytes();
}

void CSensorCollectInfo::TakeImage(std::span<const std::uint8_t> image, int slots) {
  // Skips the 20 header bytes; the order read here must match ImageOf's.
  ArchiveReader ar(image.subspan(kLayoutHeaderSize), {});
  for (auto* values : {&m_distance, &m_angle, &m_heading}) {
    for (int s = 0; s < slots; ++s) (*values)[s] = ar.GetFloat();
  }
  m_robotRadius = ar.GetFloat();
}

bool CSensorCollectInfo::LoadFromBytes(std::span<const std::uint8_t> bytes) {
  if (!IsLayoutHeader(bytes)) return false;
  const int slots = SlotsOfFile(bytes);
  // What the file holds lands on the layout's own image, byte for byte.
  std::vector<std::uint8_t> image = ImageOf(slots);
  // A short file overwrites only its own length, and bytes past the image's size are ignored.
  // Example: a 300-byte file of 51 slots replaces all distances (bytes 20-223) and part of the
  // angles.
  std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
  // Working on a copy lets a refused radius leave this layout unchanged; the copy also carries
  // m_startHeading, which the file never holds.
  CSensorCollectInfo loaded = *this;
  loaded.TakeImage(image, slots);
  // Every sensor model divides by the radius.
  if (!std::isfinite(loaded.m_robotRadius) || loaded.m_robotRadius <= 0.0f) return false;
  *this = loaded;
  return true;
}

bool CSensorCollectInfo::Load(const std::filesystem::path& path) {
  const FileRead read = ReadFileOfKind(path, kSensorLayoutFileKind);
  return read && LoadFromBytes(read.bytes);
}

// Saving always uses the active release's slot count, whatever count the loaded file had.
std::vector<std::uint8_t> CSensorCollectInfo::ToFileBytes() const { return ImageOf(ActiveRelease().sensorSlots); }

bool CSensorCollectInfo::Save(const std::filesystem::path& path) const {
  return SaveDocumentFile(path, ToFileBytes());
}

std::filesystem::path DefaultSensorLayoutPath(int robot) {
  char name[32];
  // The longest int, -2147483648, makes a 28-character name, so the 32-byte buffer is never cut
  // short.
  std::snprintf(name, sizeof name, "defaultsensor%d.def", robot);
  return UserDataFolder() / name;
}

void LoadDefaultSensorLayouts(DefaultSensorLayouts& layouts) {
  for (int robot = 0; robot < kDefaultLayoutCount; ++robot) {
    // Defaults come first, so a missing or refused file leaves them in place and a short file
    // leaves the values it lacks. The result of LoadFromBytes is not used.
    layouts[robot].SetDefaults();
    if (const FileRead read = ReadUserFile(DefaultSensorLayoutPath(robot), kSensorLayoutFileKind)) {
      layouts[robot].LoadFromBytes(read.bytes);
    }
  }
}

bool SaveDefaultSensorLayouts(const DefaultSensorLayouts& layouts) {
  // Writes nothing and reports success when UserDataLeftUnchanged holds.
  if (UserDataLeftUnchanged()) return true;
  std::error_code error;
  // The error_code overload does not throw; a folder that cannot be made shows up as failing
  // saves.
  std::filesystem::create_directories(UserDataFolder(), error);
  bool saved = true;
  for (int robot = 0; robot < kDefaultLayoutCount; ++robot) {
    // The save is called before "&& saved" is looked at, so each file is still attempted after an
    // earlier one fails.
    saved = SaveUserFile(DefaultSensorLayoutPath(robot), layouts[robot].ToFileBytes()) && saved;
  }
  return saved;
}
