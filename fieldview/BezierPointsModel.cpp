/*
 * Holds a Bezier object's control points in stored coordinates, alongside the text rows of the
 * table. A shown y is the stored y plus yOffset. FromThing fills the model, and the edits keep x_,
 * y_ and rows_ the same length. WriteTo puts the points, width and colour back into the object.
 */
#include "fieldview/BezierPointsModel.h"

#include <cstdio>
#include <memory>

#include "field/BezierThing.h"
#include "field/Thing.h"

std::string PointText(float value) {
  char text[64];
  // Four decimals; the 64-character buffer takes any float printed this way.
  std::snprintf(text, sizeof text, "%.04f", static_cast<double>(value));
  return text;
}

BezierPointsModel BezierPointsModel::FromThing(const CThing& thing, float yOffset) {
  BezierPointsModel m;
  m.yOffset_ = yOffset;
  m.colour = thing.m_colour;
  // If the object's shape is not a Bezier shape, the model has no points and a width of 0.
  if (const auto* bezier = dynamic_cast<const Thing::CBezierThing*>(thing.m_pShape.get())) {
    m.width = bezier->BandWidth();
    m.x_ = bezier->PointsX();
    m.y_ = bezier->PointsY();
    // Cuts or pads y to the number of x values, so every row has a pair; a missing y becomes 0.
    m.y_.resize(m.x_.size());
  }
  for (std::size_t i = 0; i < m.x_.size(); ++i) {
    m.rows_.push_back({std::to_string(i + 1), {}, {}});
    m.ShowPoint(i);
  }
  return m;
}

Geometry::PointF BezierPointsModel::AddPreset() const {
  if (x_.empty()) return {100.0f, 100.0f};
  // In shown coordinates the last point is y_.back() + yOffset_; 50 is then taken off that for
  // "below".
  return {x_.back() + 50.0f, y_.back() + yOffset_ - 50.0f};
}

void BezierPointsModel::Append(Geometry::PointF shown) {
  x_.push_back(shown.x);
  y_.push_back(shown.y - yOffset_);
  rows_.push_back({std::to_string(x_.size()), {}, {}});
  ShowPoint(x_.size() - 1);
}

// at() throws for a row at or past count().
Geometry::PointF BezierPointsModel::PointAt(std::size_t row) const { return {x_.at(row), y_.at(row) + yOffset_}; }

void BezierPointsModel::Replace(std::size_t row, Geometry::PointF shown) {
  x_.at(row) = shown.x;
  y_.at(row) = shown.y - yOffset_;
  ShowPoint(row);
}

void BezierPointsModel::Erase(std::size_t row) {
  // A row past the end is ignored.
  if (row >= x_.size()) return;
  const auto at = static_cast<std::ptrdiff_t>(row);
  x_.erase(x_.begin() + at);
  y_.erase(y_.begin() + at);
  rows_.erase(rows_.begin() + at);
}

std::optional<std::string_view> BezierPointsModel::Refusal() const {
  // A Bezier curve needs at least two control points.
  if (x_.size() < 2) return kTooFewPoints;
  return std::nullopt;
}

void BezierPointsModel::WriteTo(CThing& thing) const {
  auto* bezier = dynamic_cast<Thing::CBezierThing*>(thing.m_pShape.get());
  // A missing shape, or a shape of another class, is replaced with a new Bezier shape.
  if (bezier == nullptr) {
    thing.m_pShape = std::make_unique<Thing::CBezierThing>();
    bezier = static_cast<Thing::CBezierThing*>(thing.m_pShape.get());
  }
  bezier->SetPoints(x_, y_);
  bezier->SetBandWidth(width);
  thing.m_colour = colour;
}

void BezierPointsModel::ShowPoint(std::size_t row) {
  rows_[row].x = PointText(x_[row]);
  // The table shows y offset by yOffset_, while x is shown as stored.
  rows_[row].y = PointText(y_[row] + yOffset_);
}
