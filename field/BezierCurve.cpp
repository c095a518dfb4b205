#include "field/BezierCurve.h"

#include <array>
#include <cmath>
#include <deque>
#include <mutex>

#include "field/Lines.h"
#include "field/Points.h"

namespace Geometry {

namespace {

// Rows up to this degree are kept once built; longer control polygons
// (only ever read from a file) get their row computed afresh, so that a
// file cannot make the table grow quadratically.
constexpr int kKeptRows = 256;

std::vector<double> ComputedRow(int n) {
  std::vector<double> row(static_cast<std::size_t>(n) + 1);
  row[0] = 1;
  for (int k = 0; k < n; ++k) row[k + 1] = row[k] * (n - k) / (k + 1);
  return row;
}

}  // namespace

const std::vector<double>& GetBinomialRow(int n) {
  static const std::vector<double> kRowZero{1};
  // Rows 1.. of the table; a deque keeps earlier rows in place as it grows.
  static std::deque<std::vector<double>> table;
  static std::mutex mutex;
  thread_local std::vector<double> unkept;
  if (n <= 0) return kRowZero;
  if (n > kKeptRows) {
    unkept = ComputedRow(n);
    return unkept;
  }
  std::lock_guard lock(mutex);
  if (table.empty()) table.push_back({1, 1});
  while (static_cast<int>(table.size()) < n) {
    const std::vector<double>& previous = table.back();
    std::vector<double> row(previous.size() + 1);
    row.front() = row.back() = 1;
    for (std::size_t k = 1; k + 1 < row.size(); ++k) row[k] = previous[k - 1] + previous[k];
    table.push_back(std::move(row));
  }
  return table[static_cast<std::size_t>(n) - 1];
}

namespace {

// Degrees up to this get their weights tabled.
constexpr int kTabledDegrees = 32;

// The weight of control point j at sample i of a curve of degree n.
double BernsteinWeight(const std::vector<double>& row, int n, int i, int j) {
  const double t = i / 60.0;
  return row[j] * std::pow(t, j) * std::pow(1 - t, n - j);
}

// The weights of degree n at every sample, row by row, computed once by the
// very expression the sampler would evaluate; null beyond kTabledDegrees.
const std::vector<double>* BernsteinTable(int n) {
  if (n > kTabledDegrees) return nullptr;
  static std::array<std::vector<double>, kTabledDegrees + 1> tables;
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  std::vector<double>& table = tables[static_cast<std::size_t>(n)];
  if (table.empty()) {
    const std::vector<double>& row = GetBinomialRow(n);
    table.reserve(static_cast<std::size_t>(kBezierSamples) * (n + 1));
    for (int i = 0; i < kBezierSamples; ++i) {
      for (int j = 0; j <= n; ++j) table.push_back(BernsteinWeight(row, n, i, j));
    }
  }
  return &table;
}

// One side of the band around the sampled curve at signed distance d.
void OffsetSamples(const std::vector<float>& x, const std::vector<float>& y, std::vector<float>& outX,
                   std::vector<float>& outY, float d) {
  const std::size_t count = x.size();
  if (count < 2) return;
  auto append = [&](PointD p) {
    outX.push_back(static_cast<float>(p.x));
    outY.push_back(static_cast<float>(p.y));
  };
  auto offsetOf = [&](std::size_t k) { return OffsetSegment(d, x[k], y[k], x[k + 1], y[k + 1]); };
  append(offsetOf(0)[0]);
  const double reach = std::abs(d);
  for (std::size_t k = 1; k + 1 < count; ++k) {
    const auto before = offsetOf(k - 1);
    const auto after = offsetOf(k);
    const auto meet = IntersectLines(MakeLine(before[0].x, before[0].y, before[1].x, before[1].y),
                                     MakeLine(after[0].x, after[0].y, after[1].x, after[1].y));
    if (!meet) continue;
    const double ex = meet->x - x[k];
    const double ey = meet->y - y[k];
    const double distance = std::sqrt(ex * ex + ey * ey);
    if (distance > 1.4 * reach) {
      append(before[1]);
      append(PointD{x[k] + reach / distance * ex, y[k] + reach / distance * ey});
      append(after[0]);
    } else {
      append(*meet);
    }
  }
  append(offsetOf(count - 2)[1]);
}

}  // namespace

void SampleBezierCurve(const std::vector<float>& ctrlX, const std::vector<float>& ctrlY, std::vector<float>& outX,
                       std::vector<float>& outY) {
  const int n = static_cast<int>(ctrlX.size()) - 1;
  const std::vector<double>* row = n >= 0 ? &GetBinomialRow(n) : nullptr;
  const std::vector<double>* table = n >= 0 ? BernsteinTable(n) : nullptr;
  const double* weight = table ? table->data() : nullptr;
  for (int i = 0; i < kBezierSamples; ++i) {
    double x = 0;
    double y = 0;
    for (int j = 0; j <= n; ++j) {
      const double w = weight ? *weight++ : BernsteinWeight(*row, n, i, j);
      x += w * ctrlX[j];
      y += w * ctrlY[j];
    }
    outX.push_back(static_cast<float>(x));
    outY.push_back(static_cast<float>(y));
  }
}

void OffsetPolyline(const std::vector<float>& ctrlX, const std::vector<float>& ctrlY, std::vector<float>& outX,
                    std::vector<float>& outY, float d) {
  std::vector<float> x, y;
  SampleBezierCurve(ctrlX, ctrlY, x, y);
  OffsetSamples(x, y, outX, outY, d);
}

void ThickPolylineOutline(const std::vector<float>& ctrlX, const std::vector<float>& ctrlY,
                          std::vector<float>& leftX, std::vector<float>& leftY, float width,
                          std::vector<float>& rightX, std::vector<float>& rightY) {
  std::vector<float> x, y;
  SampleBezierCurve(ctrlX, ctrlY, x, y);
  OffsetSamples(x, y, leftX, leftY, width / 2);
  OffsetSamples(x, y, rightX, rightY, -width / 2);
}

float FloatMathWrapper(float x) { return static_cast<float>(std::atan(static_cast<double>(x))); }

}  // namespace Geometry
