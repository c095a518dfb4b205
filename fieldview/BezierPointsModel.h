#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "field/Points.h"

class CThing;

// The modify dialog of the Bezier wall and band: the control points as a
// table (number, x, y), the band width and the colour. Points are shown
// with y from the bottom edge of the visible field; a row keeps the number
// it was given when it was added, so deleting a point leaves a gap.
class BezierPointsModel {
 public:
  struct Row {
    std::string number;
    std::string x;
    std::string y;
  };

  static BezierPointsModel FromThing(const CThing& thing, float yOffset);

  const std::vector<Row>& rows() const { return rows_; }
  std::size_t count() const { return x_.size(); }

  float width = 0.0f;
  std::uint32_t colour = 0;

  // Where the point dialog of 添加点 starts: 50 right of and 50 below the
  // last point, or (100, 100) when there is none (shown coordinates).
  Geometry::PointF AddPreset() const;
  // Appends a point given in shown coordinates, numbered with the new count.
  void Append(Geometry::PointF shown);
  // Row `row`'s point in shown coordinates; row must be below count().
  Geometry::PointF PointAt(std::size_t row) const;
  void Replace(std::size_t row, Geometry::PointF shown);
  void Erase(std::size_t row);

  // OK: why the points cannot be taken, or nothing.
  std::optional<std::string_view> Refusal() const;
  // The points, the width and the colour into the object (only when
  // Refusal() has nothing to say).
  void WriteTo(CThing& thing) const;

  static constexpr std::string_view kChooseToModify = "请在表格中选择需要修改的点。";
  static constexpr std::string_view kChooseToDelete = "请在表格中选择需要删除的点。";
  static constexpr std::string_view kTooFewPoints = "贝塞尔点数不能少于2个点。";

 private:
  void ShowPoint(std::size_t row);

  float yOffset_ = 0.0f;
  std::vector<float> x_;  // stored coordinates
  std::vector<float> y_;
  std::vector<Row> rows_;
};

// A point's coordinate as the table shows it: four decimals.
std::string PointText(float value);
