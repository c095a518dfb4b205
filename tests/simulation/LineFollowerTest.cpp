// A robot that follows the outer edge of a drawn ring with one track
// sensor laps it, its pen drawing the way it went.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/simulation/EngineHarness.h"
#include "tests/simulation/LineFollowerProgram.h"

namespace {

float AngleAroundCentre(const RobotRunState& robot) { return std::atan2(robot.y - kCentreY, robot.x - kCentreX); }

TEST(LineFollower, LapsADrawnRing) {
  EngineHarness h;
  AddTrack(h.field);
  h.AddProgram(EdgeFollower());
  // The single track sensor straight ahead of the centre.
  h.engine.world().layouts[0].m_distance[22] = 10.0f;
  h.engine.world().layouts[0].m_angle[22] = 0.0f;
  ASSERT_TRUE(h.Start({{kCentreX + 100.0f, kCentreY, std::numbers::pi_v<float> / 2}}));

  float turned = 0.0f;
  float previous = AngleAroundCentre(h.robot());
  float nearest = 1e9f;
  float farthest = 0.0f;
  for (int second = 0; second < 40 && turned < 2.0f * std::numbers::pi_v<float>; ++second) {
    for (int tick = 0; tick < 50; ++tick) {
      h.RunFor(20, 2);
      const float angle = AngleAroundCentre(h.robot());
      turned += std::remainder(angle - previous, 2.0f * std::numbers::pi_v<float>);
      previous = angle;
      const float radius = std::hypot(h.robot().x - kCentreX, h.robot().y - kCentreY);
      nearest = std::min(nearest, radius);
      farthest = std::max(farthest, radius);
    }
  }
  EXPECT_GE(turned, 2.0f * std::numbers::pi_v<float>);
  // The robot kept to the band's outer edge all the way round.
  EXPECT_GT(nearest, kInnerRadius);
  EXPECT_LT(farthest, kOuterRadius + 10.0f);

  ASSERT_EQ(h.robot().trails.size(), 1u);
  const CFloatLine& trail = h.robot().trails.front();
  // A curve adds a point per move; a line keeps its newest 6000.
  EXPECT_EQ(trail.points.size(), kMaxTrailPoints);
  EXPECT_EQ(trail.points.back().x, h.robot().x);
  EXPECT_EQ(trail.points.back().y, h.robot().y);
}

}  // namespace
