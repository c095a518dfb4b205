/*
 * Maps each kind number 0-31 to its field list, shape class, default colour, dialog and button
 * text through one table indexed by the kind. Every accessor goes through RowOf, so a kind outside
 * the table gets a fixed fallback instead of reading past the table.
 */
#include "field/ThingKinds.h"

#include <array>

namespace {

constexpr std::uint32_t Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  // Red sits in the low byte and blue in the third: Rgb(255, 255, 0) is 0x0000FFFF, the 0x00BBGGRR
  // form that CThing::m_colour holds.
  return red | green << 8 | blue << 16;
}

constexpr std::uint32_t kBlack = Rgb(0, 0, 0);
constexpr std::uint32_t kYellow = Rgb(255, 255, 0);
constexpr std::uint32_t kGrey = Rgb(128, 128, 128);
constexpr std::uint32_t kCyan = Rgb(0, 255, 255);
constexpr std::uint32_t kSilver = Rgb(192, 192, 192);
constexpr std::uint32_t kRed = Rgb(255, 0, 0);
constexpr std::uint32_t kWhite = Rgb(255, 255, 255);

constexpr std::optional<FieldList> kNoList = std::nullopt;

// One kind's fixed properties; an empty list means the kind belongs to no field list.
struct KindRow {
  std::optional<FieldList> list;
  ThingShapeClass shape;
  std::uint32_t colour;
  ThingDialog dialog;
  std::string_view button;
};

using enum FieldList;
using enum ThingShapeClass;
constexpr ThingDialog Obstacle = ThingDialog::Obstacle;
constexpr ThingDialog Band = ThingDialog::Band;
constexpr ThingDialog Source = ThingDialog::Source;
constexpr ThingDialog NoDialog = ThingDialog::None;

// Kinds 0..31 in order.
constexpr std::array<KindRow, kThingKindCount> kKinds{{
    {Walls, None, kBlack, Obstacle, "矩形"},                 // 0 rectangular wall
    {Walls, None, kBlack, Obstacle, "圆形"},                 // 1 circular wall
    {Bands, None, kBlack, Band, "矩形"},                     // 2 rectangular band
    {Bands, None, kBlack, Band, "圆环"},                     // 3 ring band
    {Bands, None, kBlack, Band, "圆弧"},                     // 4 arc band
    {Light, None, kYellow, Source, "光源"},                  // 5
    {Sound, None, kBlack, Source, "声源"},                   // 6
    {Magnet, None, kBlack, Source, "磁铁"},                  // 7
    {Vibration, None, kGrey, Source, "振源"},                // 8
    {Humidity, None, kCyan, Source, "湿源"},                 // 9
    {Smoke, None, kSilver, Source, "烟雾"},                  // 10
    {Human, None, kRed, Source, "人体"},                     // 11
    {Fire, None, kRed, Source, "火源"},                      // 12
    {LightGate, None, kBlack, Source, "光闸"},               // 13
    {Pressure, None, kBlack, Source, "压力"},                // 14
    {Bump, None, kBlack, Source, "凸起"},                    // 15
    {Walls, None, kBlack, Obstacle, "曲面"},                 // 16 curved wall
    {Bands, None, kBlack, Band, "曲面"},                     // 17 curved band
    {kNoList, None, kWhite, NoDialog, ""},          // 18 reserved
    {kNoList, None, kWhite, NoDialog, ""},          // 19 reserved
    {Walls, Bezier, kBlack, Obstacle, "贝塞尔曲面"},         // 20
    {Bands, Bezier, kBlack, Band, "贝塞尔曲面"},             // 21
    {Walls, Ellipse, kBlack, Obstacle, "椭圆"},              // 22
    {Bands, Ellipse, kBlack, Band, "椭圆"},                  // 23
    {Walls, Triangle, kBlack, Obstacle, "三角形"},           // 24
    {Bands, Triangle, kBlack, Band, "三角形"},               // 25
    {Walls, None, kBlack, NoDialog, ""},            // 26 reserved wall
    {Bands, None, kBlack, NoDialog, ""},            // 27 reserved band
    {kNoList, None, kBlack, NoDialog, ""},          // 28 reserved
    {Bands, EllipticalRing, kBlack, Band, "椭圆环"},         // 29
    {Walls, RoundedRectangle, kBlack, Obstacle, "圆角矩形"}, // 30
    {Bands, RoundedRectangle, kBlack, Band, "圆角矩形"},     // 31
}};

const KindRow* RowOf(std::int32_t kind) {
  // Rejects negative and too-large kinds before indexing, which relies on each row's position
  // being its kind number.
  if (kind < 0 || kind >= kThingKindCount) return nullptr;
  return &kKinds[static_cast<std::size_t>(kind)];
}

}  // namespace

std::optional<FieldList> ListForKind(std::int32_t kind) {
  const KindRow* row = RowOf(kind);
  // Unknown kinds, like the reserved 18, 19 and 28, belong to no list.
  return row ? row->list : kNoList;
}

ThingShapeClass ShapeClassForKind(std::int32_t kind) {
  const KindRow* row = RowOf(kind);
  // Only kinds 20-25 and 29-31 have a shape class; the rest, and unknown kinds, get None.
  return row ? row->shape : ThingShapeClass::None;
}

// Decided by number, not by the table: only kinds 16 and 17 keep a width, and CThing's stored form
// follows this.
bool KindStoresWidth(std::int32_t kind) { return kind == THING_CURVED_WALL || kind == THING_CURVED_BAND; }

std::uint32_t DefaultThingColour(std::int32_t kind) {
  const KindRow* row = RowOf(kind);
  // Unknown kinds default to black, while the reserved 18 and 19 in the table are white.
  return row ? row->colour : kBlack;
}

ThingDialog DialogForKind(std::int32_t kind) {
  const KindRow* row = RowOf(kind);
  // The reserved kinds 26 and 27 sit in the wall and band lists but get no dialog.
  return row ? row->dialog : ThingDialog::None;
}

std::string_view ThingDialogCaption(ThingDialog dialog) {
  switch (dialog) {
    case ThingDialog::Obstacle: return "障碍物";
    case ThingDialog::Band: return "色带";
    case ThingDialog::Source: return "传感源";
    // No dialog means no caption, and an empty view is returned.
    case ThingDialog::None: break;
  }
  return {};
}

std::string_view ThingButtonText(std::int32_t kind) {
  const KindRow* row = RowOf(kind);
  // Reserved and unknown kinds both give empty button text.
  return row ? row->button : std::string_view{};
}
