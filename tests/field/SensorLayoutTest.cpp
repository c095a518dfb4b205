/*
 * Checks a robot's sensor layout in several ways: the values from its constructor and from
 * SetDefaults, the byte form that ToFileBytes writes and LoadFromBytes reads, Save and Load
 * through files, the default layouts kept for each robot in the data folder, and how
 * UserDataFolder picks that folder from the environment. The byte form starts with a 20-byte
 * header of two four-byte tags followed by a version, a slot count and a value size, each a
 * little-endian int32. After the header come the distance, angle and heading arrays, one float per
 * slot, and then the robot radius. Tests that touch files use the TempFolder fixture, and
 * ScopedRelease switches the active release, which decides how many slots are written.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "field/SensorLayout.h"
#include "program/Archive.h"
#include "program/DataFolder.h"
#include "program/FileBytes.h"
#include "program/Release.h"

namespace {

namespace fs = std::filesystem;

// Stored angles are compared with EXPECT_EQ, so this has to be exactly the float the layout code
// stores for pi, not merely a close one.
constexpr float kPi = 3.1415927f;

// A layout file as the format lays it out: tags, version, count, value
// size, then `slots` floats for each array (value base + slot), the radius.
Bytes LayoutFile(int slots, float radius, std::string_view tag1 = {"zep\0", 4},
                 std::string_view tag2 = {"sdd\0", 4}) {
  ArchiveWriter ar;
  ar.PutRaw(tag1);
  ar.PutRaw(tag2);
  // Version, slot count and value size follow the tags. The header test shows that a version of 99
  // and a value size of 8 still load.
  ar.PutInt32(3);
  ar.PutInt32(slots);
  ar.PutInt32(4);
  // Each value is its array's base plus the slot, so distance[s] reads back as 100 + s, angle[s]
  // as 200 + s and heading[s] as 300 + s. With 51 slots the file is 20 + 3 × 51 × 4 + 4 = 636
  // bytes.
  for (float base : {100.0f, 200.0f, 300.0f}) {
    for (int s = 0; s < slots; ++s) ar.PutFloat(base + static_cast<float>(s));
  }
  ar.PutFloat(radius);
  return ar.TakeBytes();
}

CSensorCollectInfo Defaults() {
  CSensorCollectInfo layout;
  layout.SetDefaults();
  return layout;
}

// Compares the three arrays as whole arrays along with the radius and start heading, so a stray
// write to any slot shows up.
bool SameLayout(const CSensorCollectInfo& a, const CSensorCollectInfo& b) {
  return a.m_distance == b.m_distance && a.m_angle == b.m_angle && a.m_heading == b.m_heading &&
         a.m_robotRadius == b.m_robotRadius && a.m_startHeading == b.m_startHeading;
}

class TempFolder : public ::testing::Test {
 protected:
  // Each test gets its own folder named after the test, and the folder is cleared first so files
  // left by an earlier run cannot satisfy a file check.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("corvan-layout-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// A constructed layout is all zeros with radius 10. Only SetDefaults fills in the mounting points,
// which is why the other tests start from Defaults().
TEST(SensorLayout, NewLayoutIsEmptyWithRadiusTen) {
  const CSensorCollectInfo layout;
  for (int s = 0; s < kMaxSensorSlots; ++s) {
    EXPECT_EQ(layout.m_distance[s], 0.0f);
    EXPECT_EQ(layout.m_angle[s], 0.0f);
    EXPECT_EQ(layout.m_heading[s], 0.0f);
  }
  EXPECT_EQ(layout.m_robotRadius, 10.0f);
  EXPECT_EQ(layout.m_startHeading, 0.0f);
}

TEST(SensorLayout, DefaultMountingPoints) {
  const CSensorCollectInfo layout = Defaults();
  struct Case {
    int slot;
    float distance;
    float angle;
    float heading;
  };
  const Case cases[] = {
      {0, 10, 0, 0},           {1, 10, 1.5707964f, 1.5707964f},  // infrared obstacle group
      {2, 10, 4.712389f, 4.712389f}, {3, 10, kPi, kPi},
      {4, 10, 0, 0},           {5, 10, 0, 0},                    // sound, light
      {6, 12, 0, 0},           {9, 12, kPi, kPi},                // touch: further out
      {10, 10, 0, 0},          {17, 10, 0, 0},
      {18, 12, 0, 0},          {21, 12, kPi, kPi},               // proximity: further out
      {22, 11.18034f, 0.4636476f, 0}, {23, 11.18034f, 5.8195372f, 1.5707964f},  // track
      {24, 0, 0, 4.712389f},   {25, 0, 0, kPi},
      {26, 10, 0, 0},          {27, 10, 0, 0}, {30, 10, kPi, kPi},  // ultrasonic
      {36, 10, 0, 0},
      {37, 11.18034f, 0.4636476f, 0}, {38, 11.18034f, 5.8195372f, 1.5707964f},  // brightness
      {39, 0, 0, 4.712389f},   {40, 0, 0, kPi},
      {41, 10, 0, 0},          {43, 10, 0, 0}, {46, 10, kPi, kPi},  // capacitive
      {47, 0, 0, 0},           {50, 0, 0, 0},                    // colour sensors: no group
  };
  // SCOPED_TRACE puts the slot number on any failing expectation inside the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(layout.m_distance[c.slot], c.distance);
    EXPECT_EQ(layout.m_angle[c.slot], c.angle);
    EXPECT_EQ(layout.m_heading[c.slot], c.heading);
  }
  EXPECT_EQ(layout.m_robotRadius, 10.0f);
}

TEST(SensorLayout, FirstTrackSensorsSitAheadToEitherSide) {
  const CSensorCollectInfo layout = Defaults();
  // Turns distance and angle into x and y. Slot 22's distance 11.18034 and angle 0.4636476 give
  // (10, 5), and slot 23's angle gives the mirror point (10, −5), so the two sensors sit 10 ahead
  // and 5 to each side.
  const auto at = [&](int slot) {
    return std::pair{layout.m_distance[slot] * std::cos(layout.m_angle[slot]),
                     layout.m_distance[slot] * std::sin(layout.m_angle[slot])};
  };
  EXPECT_NEAR(at(22).first, 10.0f, 1e-4);
  EXPECT_NEAR(at(22).second, 5.0f, 1e-4);
  EXPECT_NEAR(at(23).first, 10.0f, 1e-4);
  EXPECT_NEAR(at(23).second, -5.0f, 1e-4);
}

TEST(SensorLayout, FileBytes) {
  CSensorCollectInfo layout = Defaults();
  // The radius differs from the default 10 so that the last float can be told apart.
  layout.m_robotRadius = 12.5f;
  const Bytes bytes = layout.ToFileBytes();
  ASSERT_EQ(bytes.size(), 636u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 20),
            (Bytes{'z', 'e', 'p', 0, 's', 'd', 'd', 0, 3, 0, 0, 0, 51, 0, 0, 0, 4, 0, 0, 0}));
  ArchiveReader ar(bytes, {});
  // The reader walks the arrays by skipping. After distance[0], skipping 50 distances and 9 angles
  // reaches angle[9]. Skipping 41 angles and 23 headings then reaches heading[23], and skipping 27
  // headings reaches the radius, which must end the file exactly.
  ar.GetRaw(20);
  EXPECT_EQ(ar.GetFloat(), 10.0f);  // distance[0]
  ar.GetRaw(4 * 50 + 4 * 9);
  EXPECT_EQ(ar.GetFloat(), kPi);  // angle[9]
  ar.GetRaw(4 * 41 + 4 * 23);
  EXPECT_EQ(ar.GetFloat(), 1.5707964f);  // heading[23]
  ar.GetRaw(4 * 27);
  EXPECT_EQ(ar.GetFloat(), 12.5f);
  EXPECT_EQ(ar.Remaining(), 0u);
}

TEST(SensorLayout, EarlierReleaseWritesFortySevenSlots) {
  const ScopedRelease earlier(Release::Earlier);
  const Bytes bytes = Defaults().ToFileBytes();
  // Under the earlier release the count is 47, giving 20 + 3 × 47 × 4 + 4 = 588 bytes, and the
  // radius still comes last.
  ASSERT_EQ(bytes.size(), 588u);
  EXPECT_EQ(bytes[12], 47);
  EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{0x00, 0x00, 0x20, 0x41}));  // 10.0f
}

TEST(SensorLayout, HeaderCheckLooksAtTheTagsOnly) {
  struct Case {
    std::string_view tag1;
    std::string_view tag2;
    bool loads;
  };
  const Case cases[] = {
      {{"zep\0", 4}, {"sdd\0", 4}, true},
      {"zepX", "sddY", true},
      {"Zep", {"sdd\0", 4}, false},
      {{"zep\0", 4}, "sdx", false},
      {{"\0zep", 4}, {"sdd\0", 4}, false},
  };
  // Only the tags decide. A different fourth byte (zepX/sddY) still loads, but a changed letter, a
  // change of case or a leading zero byte refuses the file, and a refused file leaves the radius
  // at the default 10.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag1) + "/" + std::string(c.tag2));
    CSensorCollectInfo layout = Defaults();
    Bytes file = LayoutFile(51, 20.0f, c.tag1, c.tag2);
    file[8] = 99;   // version
    file[16] = 8;   // value size
    EXPECT_EQ(layout.LoadFromBytes(file), c.loads);
    EXPECT_EQ(layout.m_robotRadius, c.loads ? 20.0f : 10.0f);
  }
}

TEST(SensorLayout, ShortFilesLoadWhatTheyHold) {
  const Bytes full = LayoutFile(51, 20.0f);
  const CSensorCollectInfo before = Defaults();
  // Below 20 bytes the header is incomplete, so the load fails and leaves everything untouched.
  for (std::size_t size : {0u, 7u, 19u}) {
    CSensorCollectInfo layout = before;
    EXPECT_FALSE(layout.LoadFromBytes(std::span(full).first(size))) << size;
    EXPECT_TRUE(SameLayout(layout, before));
  }
  CSensorCollectInfo headerOnly = before;
  // Exactly 20 bytes is a header with no values. It loads successfully and changes nothing.
  EXPECT_TRUE(headerOnly.LoadFromBytes(std::span(full).first(20)));
  EXPECT_TRUE(SameLayout(headerOnly, before));

  // Two whole distances and two bytes of the third.
  Bytes cut(full.begin(), full.begin() + 30);
  // The load copies whatever bytes are present into the value they belong to. These two bytes
  // replace the low half of distance[2]'s default 10.0f, giving 0x41200201, while its high bytes
  // stay.
  cut[28] = 0x01;
  cut[29] = 0x02;
  CSensorCollectInfo partial = before;
  EXPECT_TRUE(partial.LoadFromBytes(cut));
  EXPECT_EQ(partial.m_distance[0], 100.0f);
  EXPECT_EQ(partial.m_distance[1], 101.0f);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(partial.m_distance[2]), 0x41200201u);  // 10.0f, low bytes replaced
  EXPECT_EQ(partial.m_distance[3], before.m_distance[3]);
  EXPECT_EQ(partial.m_angle, before.m_angle);
  EXPECT_EQ(partial.m_robotRadius, 10.0f);

  // Everything but the radius.
  CSensorCollectInfo noRadius = before;
  // 632 bytes hold all three arrays but not the radius, so heading[50] is 300 + 50 and the radius
  // keeps its default.
  EXPECT_TRUE(noRadius.LoadFromBytes(std::span(full).first(632)));
  EXPECT_EQ(noRadius.m_heading[50], 350.0f);
  EXPECT_EQ(noRadius.m_robotRadius, 10.0f);
}

TEST(SensorLayout, FortySevenSlotFileKeepsItsAlignment) {
  for (Release release : {Release::Current, Release::Earlier}) {
    const ScopedRelease active(release);
    CSensorCollectInfo layout = Defaults();
    // In either release the file's own count of 47 decides how many values each array takes. That
    // is why angle[0] is 200, read right after distance[46].
    ASSERT_TRUE(layout.LoadFromBytes(LayoutFile(47, 15.0f)));
    EXPECT_EQ(layout.m_distance[46], 146.0f);
    EXPECT_EQ(layout.m_angle[0], 200.0f);
    EXPECT_EQ(layout.m_heading[46], 346.0f);
    EXPECT_EQ(layout.m_robotRadius, 15.0f);
    EXPECT_EQ(layout.m_distance[47], 0.0f);  // beyond the file's slots: unchanged
  }
}

TEST(SensorLayout, UnknownSlotCountReadsInTheActiveLayout) {
  Bytes file = LayoutFile(51, 15.0f);
  // A count that matches no known layout makes the load fall back to the active release's 51
  // slots. The rest of the file then lines up, so heading[50] and the radius come through.
  file[12] = 60;
  CSensorCollectInfo layout = Defaults();
  ASSERT_TRUE(layout.LoadFromBytes(file));
  EXPECT_EQ(layout.m_heading[50], 350.0f);
  EXPECT_EQ(layout.m_robotRadius, 15.0f);
}

TEST(SensorLayout, RadiusThatIsNoPositiveNumberIsRefused) {
  // Zero, negative zero, negative, NaN and infinite radii all fail. The arrays that come before
  // the radius are left as they were too, so nothing is applied until the radius has been checked.
  const float bad[] = {0.0f, -0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity()};
  const CSensorCollectInfo before = Defaults();
  for (float radius : bad) {
    SCOPED_TRACE(radius);
    CSensorCollectInfo layout = before;
    EXPECT_FALSE(layout.LoadFromBytes(LayoutFile(51, radius)));
    EXPECT_TRUE(SameLayout(layout, before));
  }
}

TEST_F(TempFolder, SaveAndLoadKeepSlotsAndRadiusButNotTheStartHeading) {
  CSensorCollectInfo saved = Defaults();
  // Headings of 0.5 × slot make every slot differ from the defaults.
  for (int s = 0; s < kMaxSensorSlots; ++s) saved.m_heading[s] = 0.5f * static_cast<float>(s);
  saved.m_robotRadius = 7.25f;
  saved.m_startHeading = 1.0f;
  const fs::path path = dir_ / "robot.sdd";
  ASSERT_TRUE(saved.Save(path));
  EXPECT_EQ(fs::file_size(path), 636u);

  CSensorCollectInfo loaded;
  ASSERT_TRUE(loaded.Load(path));
  EXPECT_EQ(loaded.m_distance, saved.m_distance);
  EXPECT_EQ(loaded.m_angle, saved.m_angle);
  EXPECT_EQ(loaded.m_heading, saved.m_heading);
  EXPECT_EQ(loaded.m_robotRadius, 7.25f);
  // The start heading was set to 1 but is not written to the file, so the freshly constructed
  // layout keeps its constructor value of 0.
  EXPECT_EQ(loaded.m_startHeading, 0.0f);
  EXPECT_EQ(fs::directory_iterator(dir_)->path(), path);  // no temporary file left
}

TEST_F(TempFolder, FailedSaveAndMissingFile) {
  CSensorCollectInfo layout = Defaults();
  // Save into a folder that does not exist fails rather than creating it. Load fails for a missing
  // path and for a directory, and none of these failures touches the layout.
  EXPECT_FALSE(layout.Save(dir_ / "missing" / "robot.sdd"));
  EXPECT_FALSE(layout.Load(dir_ / "none.sdd"));
  EXPECT_FALSE(layout.Load(dir_));  // a folder is no layout
  EXPECT_TRUE(SameLayout(layout, Defaults()));
}

TEST_F(TempFolder, DefaultLayoutsLiveInTheDataFolder) {
  const fs::path data = dir_ / "data";
  ASSERT_EQ(setenv("CORVAN_DATA_DIR", data.c_str(), 1), 0);
  EXPECT_EQ(DefaultSensorLayoutPath(3), data / "defaultsensor3.def");

  // The data folder is never created here, yet SaveDefaultSensorLayouts succeeds, so it creates
  // the folder itself, unlike Save.
  DefaultSensorLayouts layouts;
  LoadDefaultSensorLayouts(layouts);  // no files yet: defaults
  for (const auto& layout : layouts) EXPECT_TRUE(SameLayout(layout, Defaults()));

  layouts[2].m_robotRadius = 14.0f;
  ASSERT_TRUE(SaveDefaultSensorLayouts(layouts));
  for (int robot = 0; robot < kDefaultLayoutCount; ++robot) {
    EXPECT_EQ(fs::file_size(DefaultSensorLayoutPath(robot)), 636u);
  }
  DefaultSensorLayouts reloaded;
  LoadDefaultSensorLayouts(reloaded);
  EXPECT_EQ(reloaded[2].m_robotRadius, 14.0f);
  // Only robot 2's radius was changed, so robot 0 still reads 10, which shows that each robot has
  // its own file.
  EXPECT_EQ(reloaded[0].m_robotRadius, 10.0f);
  // Unset so that later tests fall back to the normal rules for the data folder.
  unsetenv("CORVAN_DATA_DIR");
}

TEST(DataFolder, EnvironmentDecides) {
  struct Case {
    const char* corvan;
    const char* xdg;
    const char* home;
    fs::path expected;
  };
  // The first non-empty variable wins. CORVAN_DATA_DIR is used as given, XDG_DATA_HOME gets
  // CorvanVX appended, and HOME gets .local/share/CorvanVX appended. An empty string counts as
  // unset.
  const Case cases[] = {
      {"/tmp/c", "/x", "/h", "/tmp/c"},
      {"", "/x", "/h", "/x/CorvanVX"},
      {nullptr, "/x", "/h", "/x/CorvanVX"},
      {nullptr, "", "/h", "/h/.local/share/CorvanVX"},
      {nullptr, nullptr, "/h", "/h/.local/share/CorvanVX"},
  };
  const auto set = [](const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  };
  const char* oldHome = std::getenv("HOME");
  // HOME is copied before the cases overwrite it, because setenv may invalidate the string that
  // getenv returned. At the end it is restored, or unset if it was unset.
  const std::string savedHome = oldHome ? oldHome : "";
  for (const Case& c : cases) {
    set("CORVAN_DATA_DIR", c.corvan);
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    EXPECT_EQ(UserDataFolder(), c.expected);
  }
  unsetenv("CORVAN_DATA_DIR");
  unsetenv("XDG_DATA_HOME");
  set("HOME", oldHome ? savedHome.c_str() : nullptr);
}

}  // namespace
