// Rounding of geometry to integers: the quick rounding gives what
// std::round gives, on halves, near the limits of whole doubles and on
// values no integer holds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "field/IntConvert.h"

namespace {

using Geometry::RoundHalfAway;
using Geometry::RoundToInt32;

// The values cover exact halves of both signs, the doubles just beside a half, the int32 limits,
// and the range from 2^52 up, where doubles have no fraction left.
TEST(IntConvert, RoundHalfAwayIsStdRound) {
  const double inf = std::numeric_limits<double>::infinity();
  const double values[] = {0.0,
                           0.5,
                           -0.5,
                           1.5,
                           -1.5,
                           2.5,
                           -2.5,
                           0.49999999999999994,  // the largest below a half
                           -0.49999999999999994,
                           0.5000000000000001,
                           1e-300,
                           -1e-300,
                           123456.49999999999,
                           -123456.5,
                           2147483647.5,
                           -2147483648.5,
                           4503599627370495.5,  // 2^52 - 1/2: the last with a half
                           -4503599627370495.5,
                           4503599627370496.0,
                           9007199254740993.0,
                           1e300,
                           -1e300,
                           inf,
                           -inf};
  // EXPECT_EQ compares the doubles exactly, so infinities and huge values must come back
  // untouched.
  for (const double v : values) EXPECT_EQ(RoundHalfAway(v), std::round(v)) << v;
  // NaN is checked on its own, because NaN never compares equal to itself.
  EXPECT_TRUE(std::isnan(RoundHalfAway(std::numeric_limits<double>::quiet_NaN())));
  // Many more, of every size, and the halves beside them.
  std::mt19937_64 random(7);
  // Magnitudes run from 1e-8 to 1e17, past 2^53, and even and odd i give alternating signs.
  std::uniform_real_distribution<double> exponent(-8.0, 17.0);
  for (int i = 0; i < 100000; ++i) {
    const double v = std::pow(10.0, exponent(random)) * (i % 2 == 0 ? 1.0 : -1.0);
    // `half` is the .5 point in the same unit interval as v, carrying v's sign; the loop then also
    // tries the doubles on either side of it.
    const double half = std::trunc(v) + (v < 0 ? -0.5 : 0.5);
    for (const double w : {v, half, std::nextafter(half, 0.0), std::nextafter(half, v < 0 ? -inf : inf)}) {
      ASSERT_EQ(RoundHalfAway(w), std::round(w)) << w;
    }
  }
}

// Out-of-range values are clamped to the int32 limits after rounding half away from zero:
// 2147483646.5 becomes 2147483647, which is kMax, and -2147483648.4 becomes kMin. Only NaN gives
// no value.
TEST(IntConvert, RoundToInt32SaturatesAndRefusesNaN) {
  struct Case {
    double value;
    std::optional<std::int32_t> expected;
  };
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const Case cases[] = {
      {-0.4, 0},
      {-0.5, -1},
      {2.5, 3},
      {2147483646.5, kMax},
      {2147483647.4, kMax},
      {1e12, kMax},
      {-2147483648.4, kMin},
      {-1e12, kMin},
      {std::numeric_limits<double>::infinity(), kMax},
      {-std::numeric_limits<double>::infinity(), kMin},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundToInt32(c.value), c.expected) << c.value;
}

}  // namespace
