#include "simulation/LightDistances.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace {

using Geometry::PointF;

// The sums themselves, as the sensor defines them.
bool FartherBySums(PointF first, PointF second, const LightCentres& lights) {
  float fromFirst = 0.0f;
  float fromSecond = 0.0f;
  for (std::size_t k = 0; k < lights.x.size(); ++k) {
    fromFirst += std::hypot(first.x - lights.x[k], first.y - lights.y[k]);
    fromSecond += std::hypot(second.x - lights.x[k], second.y - lights.y[k]);
  }
  return fromFirst > fromSecond;
}

// Half a unit in the last place of a float, relative.
constexpr double kUnit = 0x1p-24;
// Beyond this many lights the bounds below would no longer be first-order.
constexpr std::size_t kMostLights = std::size_t{1} << 20;
static_assert(kMostLights < (std::size_t{1} << 24), "the weights are counted in floats");
// Independent running sums, so that the estimate's loop runs in vectors.
constexpr std::size_t kLanes = 8;
constexpr double kLargeSums = 1.0e37;

struct EstimatedSums {
  double difference = 0.0;
  double magnitude = 0.0;
  double total = 0.0;
  double weighted = 0.0;
};

// The processor's wider vectors, where it has them, for the estimate's
// loop over every light: each lane adds the same terms in the same order
// whatever the width.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define CORVAN_WIDER_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define CORVAN_WIDER_VECTORS
#endif

CORVAN_WIDER_VECTORS EstimatedSums Estimate(PointF first, PointF second, const LightCentres& lights) {
  const std::size_t n = lights.x.size();
  std::array<float, kLanes> difference{};
  std::array<float, kLanes> magnitude{};  // of the differences
  std::array<float, kLanes> total{};      // of both distances
  std::array<float, kLanes> weighted{};   // (n - k) times both distances
  const auto add = [&](std::size_t lane, std::size_t k, float remaining) {
    const float ax = first.x - lights.x[k];
    const float ay = first.y - lights.y[k];
    const float bx = second.x - lights.x[k];
    const float by = second.y - lights.y[k];
    const float a = std::sqrt(ax * ax + ay * ay);
    const float b = std::sqrt(bx * bx + by * by);
    const float d = a - b;
    difference[lane] += d;
    magnitude[lane] += std::fabs(d);
    total[lane] += a + b;
    weighted[lane] += remaining * (a + b);
  };
  // n - k for each lane's light, counted down in floats (exact below 2^24)
  // rather than converted from the index light by light.
  std::array<float, kLanes> remaining{};
  for (std::size_t lane = 0; lane < kLanes; ++lane) remaining[lane] = static_cast<float>(n - lane);
  std::size_t k = 0;
  for (; k + kLanes <= n; k += kLanes) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      add(lane, k + lane, remaining[lane]);
      remaining[lane] -= static_cast<float>(kLanes);
    }
  }
  for (std::size_t lane = 0; k < n; ++k, ++lane) add(lane, k, remaining[lane]);

  EstimatedSums sums;
  for (std::size_t lane = 0; lane < kLanes; ++lane) {
    sums.difference += difference[lane];
    sums.magnitude += magnitude[lane];
    sums.total += total[lane];
    sums.weighted += weighted[lane];
  }
  return sums;
}

}  // namespace

// The estimate: each distance as sqrt(dx * dx + dy * dy) in single
// precision (within 2.01 units of the exact distance of the same dx, dy;
// hypot is taken to be within 4 units, two in the last place), added up in
// kLanes running sums. The sensor's sum of n distances strays from the
// exact sum of its terms by at most one unit of each partial sum, so by at
// most a unit of sum over k of (n - k) * distance k (k from 0), give or
// take 1.1 for the second-order terms and the estimate's own rounding. The
// difference of the estimates strays by 2.01 units of both distances, one
// unit of itself and the lanes' rounding of its partial sums. Only when the
// estimated difference lies beyond all that (by a further quarter, and a
// little for distances so small that their squares underflow) is the
// answer sure; else the sums decide.
bool FartherFromLights(PointF first, PointF second, const LightCentres& lights) {
  const std::size_t n = lights.x.size();
  if (n == 0 || n > kMostLights) return FartherBySums(first, second, lights);
  const EstimatedSums sums = Estimate(first, second, lights);
  const double d = sums.difference, m = sums.magnitude, s = sums.total, w = sums.weighted;
  const double perLane = static_cast<double>(n / kLanes + 1);
  const double sumsStray = 1.1 * (4.0 * kUnit * s + kUnit * w);
  const double estimateStrays = 2.01 * kUnit * s * 1.1 + kUnit * (perLane + 1.0) * m;
  const double margin = 1.25 * (sumsStray + estimateStrays) + static_cast<double>(n) * 0x1p-60;
  // Sums that could reach the largest float are left to themselves.
  if (!std::isfinite(margin) || !std::isfinite(d) || !(s < kLargeSums)) return FartherBySums(first, second, lights);
  if (d > margin) return true;
  if (d < -margin) return false;
  return FartherBySums(first, second, lights);
}
