// The light-direction sensor's comparison of two sums of distances answers
// as adding up the sums one light after another does, bit for bit: on
// fields of a few to thousands of lights, far out and tiny, and where the
// two sums come out equal or within rounding of each other. And the index
// keeps the lit lights' centres in list order through drags.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "simulation/FieldIndex.h"
#include "simulation/LightDistances.h"

namespace {

using Geometry::PointF;

// The sensor's definition, plainly.
bool FartherBySums(PointF first, PointF second, const LightCentres& lights) {
  float fromFirst = 0.0f;
  float fromSecond = 0.0f;
  for (std::size_t k = 0; k < lights.x.size(); ++k) {
    fromFirst += std::hypot(first.x - lights.x[k], first.y - lights.y[k]);
    fromSecond += std::hypot(second.x - lights.x[k], second.y - lights.y[k]);
  }
  return fromFirst > fromSecond;
}

float Between(std::mt19937& random, float low, float high) {
  return std::uniform_real_distribution<float>(low, high)(random);
}

// Two probes `gap` apart about a point of the square, turned at random.
struct Probes {
  PointF first, second;
};
Probes ProbesIn(std::mt19937& random, float centre, float spread, float gap) {
  const float x = centre + Between(random, -spread, spread);
  const float y = centre + Between(random, -spread, spread);
  const float turn = Between(random, 0.0f, 6.2831855f);
  const float dx = gap / 2 * std::cos(turn);
  const float dy = gap / 2 * std::sin(turn);
  return {{x + dx, y + dy}, {x - dx, y - dy}};
}

TEST(LightDistances, AnswersAsTheSumsDo) {
  struct Case {
    const char* what;
    int lights;
    float centre;  // of the square the lights and probes lie in
    float spread;  // its half side
    float gap;     // between the probes
  };
  const Case cases[] = {
      {"one light", 1, 0.0f, 300.0f, 10.0f},
      {"a few lights", 7, 200.0f, 300.0f, 10.0f},
      {"a field of lights", 345, 2500.0f, 2500.0f, 10.0f},
      {"many lights", 3000, 2500.0f, 2500.0f, 10.0f},
      {"probes nearly together", 300, 0.0f, 2000.0f, 1.0e-3f},
      {"far out", 200, 3.0e6f, 1000.0f, 10.0f},
      {"tiny distances", 100, 0.0f, 1.0e-20f, 1.0e-21f},
      {"huge distances", 20, 0.0f, 1.0e36f, 1.0e35f},
  };
  std::mt19937 random(5);
  for (const Case& c : cases) {
    for (int round = 0; round < 20; ++round) {
      LightCentres lights;
      for (int k = 0; k < c.lights; ++k) {
        lights.x.push_back(c.centre + Between(random, -c.spread, c.spread));
        lights.y.push_back(c.centre + Between(random, -c.spread, c.spread));
      }
      for (int probe = 0; probe < 20; ++probe) {
        const Probes p = ProbesIn(random, c.centre, c.spread, c.gap);
        ASSERT_EQ(FartherFromLights(p.first, p.second, lights), FartherBySums(p.first, p.second, lights))
            << c.what << " round " << round << " probe " << probe;
      }
    }
  }
}

// Lights in mirror pairs about the line halfway between the probes: the
// exact sums are equal, and rounding alone decides. Then one light is moved
// a little towards one probe, by amounts that take the difference of the
// sums across every size of their rounding.
TEST(LightDistances, SumsWithinRoundingOfEachOther) {
  std::mt19937 random(6);
  for (const int pairs : {1, 3, 50, 400, 1000}) {
    for (int round = 0; round < 12; ++round) {
      // Probes at (-1, 0) and (1, 0) times a scale: the mirror is x = 0.
      const float scale = Between(random, 0.5f, 20.0f);
      const PointF first{-scale, 0.0f};
      const PointF second{scale, 0.0f};
      LightCentres lights;
      for (int k = 0; k < pairs; ++k) {
        const float x = Between(random, 0.0f, 3000.0f);
        const float y = Between(random, -3000.0f, 3000.0f);
        lights.x.push_back(x);
        lights.y.push_back(y);
        lights.x.push_back(-x);
        lights.y.push_back(y);
      }
      ASSERT_EQ(FartherFromLights(first, second, lights), FartherBySums(first, second, lights))
          << pairs << " pairs, round " << round;
      const std::size_t moved = std::uniform_int_distribution<std::size_t>(0, lights.x.size() - 1)(random);
      const float x = lights.x[moved];
      for (float by = 1.0e-6f; by < 1.0e3f; by *= 1.7f) {
        for (const float towards : {-by, by}) {
          lights.x[moved] = x + towards;
          ASSERT_EQ(FartherFromLights(first, second, lights), FartherBySums(first, second, lights))
              << pairs << " pairs, round " << round << ", moved by " << towards;
        }
      }
    }
  }
}

TEST(LightDistances, NumbersNotFinite) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();
  const LightCentres lights{{10.0f, 200.0f, 30.0f}, {-5.0f, -80.0f, -300.0f}};
  const PointF probes[] = {{0.0f, 0.0f}, {kInfinity, 0.0f}, {0.0f, -kInfinity}, {kNotANumber, 1.0f}, {3.4e38f, 0.0f}};
  for (const PointF first : probes) {
    for (const PointF second : probes) {
      EXPECT_EQ(FartherFromLights(first, second, lights), FartherBySums(first, second, lights))
          << first.x << "," << first.y << " against " << second.x << "," << second.y;
    }
  }
  LightCentres odd = lights;
  odd.x.push_back(kNotANumber);
  odd.y.push_back(0.0f);
  EXPECT_EQ(FartherFromLights({0, 0}, {10, 0}, odd), FartherBySums({0, 0}, {10, 0}, odd));
  odd.x.back() = kInfinity;
  EXPECT_EQ(FartherFromLights({0, 0}, {10, 0}, odd), FartherBySums({0, 0}, {10, 0}, odd));
  // Sums that overflow to infinity on both sides compare equal.
  const LightCentres far{std::vector<float>(40, 3.0e37f), std::vector<float>(40, 0.0f)};
  EXPECT_EQ(FartherFromLights({0, 0}, {1.0e37f, 0}, far), FartherBySums({0, 0}, {1.0e37f, 0}, far));
  EXPECT_FALSE(FartherFromLights({0, 0}, {10, 0}, LightCentres{}));
}

TEST(LightDistances, IndexKeepsTheLitLightsInListOrder) {
  FieldObjectLists field;
  for (int k = 0; k < 5; ++k) {
    auto light = NewThing(THING_LIGHT);
    light->m_x = 10.0f * static_cast<float>(k);
    light->m_y = -20.0f;
    light->m_size1 = 5.0f;
    light->m_lit = k == 2 ? 0 : 1;
    AddToField(field, std::move(light));
  }
  auto sound = NewThing(THING_SOUND);
  sound->m_x = 99.0f;
  AddToField(field, std::move(sound));
  for (const bool plainScan : {false, true}) {
    FieldIndex index;
    index.Build(&field, 400.0f, 300.0f, plainScan);
    EXPECT_EQ(index.LitLights().x, (std::vector<float>{0.0f, 10.0f, 30.0f, 40.0f}));
    EXPECT_EQ(index.LitLights().y, std::vector<float>(4, -20.0f));
    CThing& dragged = *field[FieldList::Light][3];
    dragged.m_x = 77.0f;
    dragged.m_y = -70.0f;
    index.ObjectMoved(dragged);
    EXPECT_EQ(index.LitLights().x, (std::vector<float>{0.0f, 10.0f, 77.0f, 40.0f}));
    EXPECT_EQ(index.LitLights().y, (std::vector<float>{-20.0f, -20.0f, -70.0f, -20.0f}));
    dragged.m_x = 30.0f;
    dragged.m_y = -20.0f;
    index.ObjectMoved(dragged);
    index.Build(nullptr, 0.0f, 0.0f);
    EXPECT_TRUE(index.LitLights().x.empty());
  }
}

}  // namespace
