#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

class CThing;

// The modify dialog of every kind but the Bezier shapes: seven rows of a
// label and a number, filled by kind, and the object's colour. Y
// coordinates are shown from the bottom edge of the visible field (the
// stored y plus the field's visible height), angles in degrees, the
// rounded rectangle's corner ratio in percent.
class ModifyThingModel {
 public:
  static constexpr int kRows = 7;
  // An empty label hides its row.
  using Labels = std::array<std::string_view, kRows>;
  using Values = std::array<float, kRows>;

  // The rows of the object's kind, filled from it. Kinds that no dialog
  // creates show the dialog's own labels and zeros; OK writes only their
  // colour.
  static ModifyThingModel FromThing(const CThing& thing, float yOffset);

  std::int32_t kind() const { return kind_; }
  const Labels& labels() const { return labels_; }
  bool RowShown(int row) const { return !labels_[static_cast<std::size_t>(row)].empty(); }

  Values values{};
  std::uint32_t colour = 0;

  // Why the values cannot be taken, or nothing.
  std::optional<std::string_view> Refusal() const;
  // The values and the colour into the object; call it only when Refusal()
  // has nothing to say.
  void WriteTo(CThing& thing) const;

  // The elliptical ring keeps the proportions of its other ellipse: after
  // one of its four radius rows was edited, with the rows now reading
  // `current`, the row that follows and its new value. The ratio comes from
  // the radii the object held when the dialog opened. Nothing for other rows
  // and kinds, nor when that ratio would divide by zero.
  struct CoupledRow {
    int row;
    float value;
  };
  std::optional<CoupledRow> CoupledRadius(int editedRow, const Values& current) const;

 private:
  std::int32_t kind_ = 0;
  float yOffset_ = 0.0f;
  Labels labels_{};
  // Whether the object holds the shape object its kind needs; when not,
  // the rows stay zero and OK writes only the colour.
  bool hasShape_ = false;
  // The elliptical ring's radii as stored.
  float innerX_ = 0.0f;
  float innerY_ = 0.0f;
  float outerX_ = 0.0f;
  float outerY_ = 0.0f;
};

// The refusals of the modify dialog.
namespace ModifyRefusal {
inline constexpr std::string_view kWidth = "宽度应该大于2!";
inline constexpr std::string_view kHeight = "高度应该大于2!";
inline constexpr std::string_view kAngle = "角度应在0~360之间!";
inline constexpr std::string_view kRadius = "半径应该大于2!";
inline constexpr std::string_view kRadiusGap = "半径间距应该大于2!";
inline constexpr std::string_view kNegativeRadius = "半径不能小于0!";
inline constexpr std::string_view kPoints12 = "1、2两点之间距离应该大于2!";
inline constexpr std::string_view kPoints23 = "2、3两点之间距离应该大于2!";
inline constexpr std::string_view kCurveWidth = "曲线高度应该大于2!";
}  // namespace ModifyRefusal
