// corvan-tool simulate runs the edge follower round the drawn ring from a
// program file and a field file, and reports its track sensor; on the
// elliptical ring it prints the same lines however long the frames of the
// machine it imitates take (--frame-ms).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>
#include <string>

#include "field/FieldFile.h"
#include "program/ProgramFile.h"
#include "tests/simulation/SimulateTool.h"
#include "tests/support/TempFolder.h"
#include "tests/simulation/LineFollowerProgram.h"

namespace {

// Writes the bytes raw in binary; the temporary stream closes at the end of the statement, so the
// file is complete before the tool reads it.
void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(LineFollowerCommand, LapsTheDrawnRing) {
  TempFolder folder;
  ProgramList programs;
  programs.push_back(std::make_unique<BlockList>(EdgeFollower()));
  WriteFile(folder.File("follower.rbt"), WriteProgramFile(programs, ""));
  FieldObjectLists field;
  AddTrack(field);
  WriteFile(folder.File("ring.map"), StoreFieldBody(field));

  // The robot starts at (300, -150), 100 cm right of the ring's centre, which lies between the
  // inner radius 80 and the outer 110, so it begins on the band.
  const std::string output = RunSimulateTool("--program " + folder.File("follower.rbt") + " --field " + folder.File("ring.map") +
                                     " --robot 300,-150,90 --seconds 40 --step-ms 2 --trace 100");
  std::istringstream lines(output);
  std::string line;
  float turned = 0.0f;
  float previous = 0.0f;
  bool first = true;
  std::set<std::int32_t> trackValues;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    int robot = 0;
    float x = 0, y = 0, heading = 0;
    // Each trace line starts with the robot number, x, y and heading; any line that does not fails
    // the test at once.
    ASSERT_TRUE(fields >> robot >> x >> y >> heading) << line;
    const float radius = std::hypot(x - kCentreX, y - kCentreY);
    EXPECT_GT(radius, kInnerRadius) << line;
    EXPECT_LT(radius, kOuterRadius + 10.0f) << line;
    const float angle = std::atan2(y - kCentreY, x - kCentreX);
    // std::remainder wraps each step into [-π, π], so crossing atan2's seam counts as a small
    // step: from 3.1 to -3.1 adds about 0.083, not -6.2.
    if (!first) turned += std::remainder(angle - previous, 2.0f * std::numbers::pi_v<float>);
    previous = angle;
    first = false;
    std::int32_t value = 0;
    // Reads up to 23 integers after the heading and keeps only slot 22, the track sensor's
    // reading; a shorter line simply ends the loop.
    for (int slot = 0; slot <= 22 && fields >> value; ++slot) {
      if (slot == 22) trackValues.insert(value);
    }
  }
  // A total of at least 2π means one full counter-clockwise lap.
  EXPECT_GE(turned, 2.0f * std::numbers::pi_v<float>) << output.substr(0, 400);
  // Seeing both 0 and 1 shows the sensor read both on and off the band.
  EXPECT_EQ(trackValues, (std::set<std::int32_t>{0, 1}));
}

TEST(LineFollowerCommand, FramesOfAnyLengthGiveTheSameRun) {
  TempFolder folder;
  ProgramList programs;
  programs.push_back(std::make_unique<BlockList>(EdgeFollower()));
  WriteFile(folder.File("follower.rbt"), WriteProgramFile(programs, ""));
  FieldObjectLists field;
  AddEllipticalTrack(field);
  WriteFile(folder.File("ellipse.map"), StoreFieldBody(field));

  const std::string run = "--program " + folder.File("follower.rbt") + " --field " + folder.File("ellipse.map") +
                          " --robot 355,-150,90 --seconds 20 --trace 500";
  // This run without --frame-ms is the reference the framed runs must equal character for
  // character.
  const std::string stepped = RunSimulateTool(run);
  std::istringstream lines(stepped);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    int robot = 0;
    float x = 0, y = 0;
    ASSERT_TRUE(fields >> robot >> x >> y) << line;
    EXPECT_TRUE(OnEllipticalTrack(x, y, 10.0f)) << line;
    ++count;
  }
  EXPECT_EQ(count, 41);  // every half second, and the end
  for (const char* frameMs : {"0", "60", "250"}) {
    SCOPED_TRACE(frameMs);
    EXPECT_EQ(RunSimulateTool(run + " --frame-ms " + frameMs), stepped);
  }
}

}  // namespace
