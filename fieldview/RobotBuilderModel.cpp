/*
 * Keeps the robot builder's state: the main program whose sensor layout (one of the caller's
 * CSensorCollectInfo array) is edited, the sensor rows that program uses, the ticked and selected
 * rows, and the mouse. It converts stored values (distances in cm, angles in radians relative to
 * the robot's start heading) to drawing pixels and to label texts in tenths of a robot radius, and
 * back. Open supplies the layouts and programs and selects robot 0, and Resize sets the layout
 * that every pixel conversion uses. Presses, moves, dialog entries and buttons write into the
 * chosen layout.
 */
#include "fieldview/RobotBuilderModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>
#include <string_view>

#include "platform/DialogNumbers.h"
#include "program/BlockKinds.h"
#include "program/Release.h"
#include "program/UserFiles.h"
#include "program/Variables.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// kPlacementRadii caps dialog positions at 1.5 robot radii, the same circle as placementRadius =
// radius·3/2 in LayOutBuilder. kEntryLimit bounds typed numbers before any arithmetic, and
// kMinRadius and kMaxRadius bound the robot radius in cm.
constexpr double kPlacementRadii = 1.5;
constexpr double kEntryLimit = 1e16;
constexpr double kMinRadius = 5.0;
constexpr double kMaxRadius = 50.0;
constexpr int kMargin = 2;

struct SensorBlockSlot {
  std::int32_t kind;
  int baseSlot;
};

// The sensor blocks and the first slot of their sensor group; a block's
// parameter picks the sensor within the group.
constexpr SensorBlockSlot kSensorBlockSlots[] = {
    {BLOCK_IR_OBSTACLE, 0},     {BLOCK_SOUND_SENSOR, 4},  {BLOCK_LIGHT_SENSOR, 5},  {BLOCK_TOUCH, 6},
    {BLOCK_MAGNET, 10},         {BLOCK_TILT, 11},         {BLOCK_VIBRATION, 12},    {BLOCK_LIGHT_GATE, 13},
    {BLOCK_WATER_SENSOR, 14},   {BLOCK_SMOKE, 15},        {BLOCK_FLAME, 16},        {BLOCK_BODY_IR, 17},
    {BLOCK_PROXIMITY, 18},      {BLOCK_TRACK_SENSOR, 22}, {BLOCK_PHOTO_SENSOR, 26}, {BLOCK_ULTRASONIC, 27},
    {BLOCK_COMPASS, 31},        {BLOCK_TEMPERATURE, 32},  {BLOCK_SOIL_HUMIDITY, 33}, {BLOCK_AIR_HUMIDITY, 34},
    {BLOCK_PRESSURE, 35},       {BLOCK_CHROMA, 36},       {BLOCK_BRIGHTNESS_X, 37}, {BLOCK_BRIGHTNESS, 37},
    {BLOCK_SOUND_LEVEL, 41},    {BLOCK_AIR_QUALITY, 42},  {BLOCK_CAPACITIVE, 43},   {BLOCK_COLOR_UART, 47},
};

std::optional<int> SlotOf(const CBlock& block) {
  for (const SensorBlockSlot& s : kSensorBlockSlots) {
    // Returns the first matching kind. The parameter is not range-checked here; CollectSlots keeps
    // only slots below BuilderSensorSlots().
    if (s.kind == block.m_nKind) return s.baseSlot + block.m_nParam;
  }
  return std::nullopt;
}

void CollectSlots(const ProgramList& programs, std::size_t index, std::set<std::size_t>& walked, std::set<int>& slots) {
  // Follows call blocks into the program whose index is their parameter. `walked` lets each
  // program be visited once, so recursive or repeated calls end. Indices past the list and null
  // programs and blocks are skipped.
  if (index >= programs.size() || !programs[index] || !walked.insert(index).second) return;
  for (const auto& block : *programs[index]) {
    if (!block) continue;
    if (IsCallBlock(*block)) {
      if (block->m_nParam >= 0) CollectSlots(programs, static_cast<std::size_t>(block->m_nParam), walked, slots);
    } else if (const auto slot = SlotOf(*block); slot && *slot >= 0 && *slot < BuilderSensorSlots()) {
      slots.insert(*slot);
    }
  }
}

double Wrapped(double angle) {
  angle = std::fmod(angle, kTwoPi);
  // fmod keeps the sign of its argument, so a negative remainder is moved up by a turn: -π/2
  // becomes 3π/2.
  return angle < 0.0 ? angle + kTwoPi : angle;
}

double WrappedDegrees(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// "%.2f", with "-0.00" shown as "0.00".
std::string Coordinate(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string shown = text;
  // Small negative values such as -0.001 print as "-0.00".
  if (shown == "-0.00") shown = "0.00";
  return shown;
}

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A sensor's position as its label shows it, from its distance in robot
// radii and its angle in the drawing: "X=..; Y=.." in tenths of a radius,
// or in the earlier release the polar form, radii and degrees.
std::string PositionLabel(double ratio, double drawingAngle) {
  if (ActiveRelease().release == Release::Earlier) {
    double degrees = WrappedDegrees(drawingAngle * kDegreesPerRadian);
    // Values from 359.95 up would print as 360.0 under %.1f.
    if (degrees >= 359.95) degrees = 0.0;  // a whole turn shows as 0.0, not 360.0
    char text[64];
    std::snprintf(text, sizeof text, "R%-5.2f°%-5.1f", ratio, degrees);
    return text;
  }
  // For example, ratio 0.5 at angle π/2 gives X=0.00 (the cosine is a tiny positive number) and
  // Y=5.00.
  return "X=" + Coordinate(10.0 * ratio * std::cos(drawingAngle)) +
         "; Y=" + Coordinate(10.0 * ratio * std::sin(drawingAngle));
}

// The angle of a point around an origin, y down: counter-clockwise from +x.
double AngleAround(PixelPoint origin, PixelPoint p, double* pixels = nullptr) {
  const double dx = p.x - origin.x;
  const double dy = p.y - origin.y;
  const double d = std::hypot(dx, dy);
  if (pixels) *pixels = d;
  if (d <= 0.00001) return 0.0;
  // acos gives 0..π, so points below the origin (larger pixel y) take 2π minus that. A point 10
  // right and 10 below gives π/4, then 7π/4. A point within 0.00001 of the origin gives 0 but
  // still reports its distance.
  const double angle = std::acos(std::clamp(dx / d, -1.0, 1.0));
  return p.y > origin.y ? kTwoPi - angle : angle;
}

}  // namespace

// Shows the active release's slot count, capped at the arrays' size kMaxSensorSlots.
int BuilderSensorSlots() { return std::min(ActiveRelease().sensorSlots, kMaxSensorSlots); }

std::vector<int> UsedSensorSlots(const ProgramList& programs, int mainProgram) {
  // Accepts only indices among the leading main programs and returns no rows for any other. Going
  // through std::set makes the slots sorted and unique.
  if (mainProgram < 0 || mainProgram >= CountLeadingMainPrograms(programs)) return {};
  std::set<std::size_t> walked;
  std::set<int> slots;
  CollectSlots(programs, static_cast<std::size_t>(mainProgram), walked, slots);
  return {slots.begin(), slots.end()};
}

// Only these slots carry a heading, which gets an arrow in the drawing and an angle in the texts
// and dialog.
bool IsDirectionalSlot(int slot) { return (slot >= 0 && slot <= 3) || (slot >= 26 && slot <= 30); }

std::string BuilderRowName(int row) {
  if (row == kDirectionRow) return "小车方向";
  std::string name(VariableAt(row).displayName);
  constexpr std::string_view kVariable = "变量";
  // Removes only the first occurrence of kVariable. The part after the tab is a symbol that
  // BuilderRowLabel cuts off.
  if (const auto at = name.find(kVariable); at != std::string::npos) name.erase(at, kVariable.size());
  return name + (IsDirectionalSlot(row) ? "\t↑" : "\t⊙");
}

std::string BuilderRowLabel(int row) {
  const std::string name = BuilderRowName(row);
  return name.substr(0, name.find('\t'));
}

BuilderLayout LayOutBuilder(int clientWidth, int clientHeight) {
  BuilderLayout l;
  // For a 410×300 client area: width 406 and height 296; controls at (307, 2), 101 wide and 296
  // high; drawing at (2, 2), 303 wide and 295 high once the even height drops one. The centre is
  // (152, 148), the radius 73 and the placement radius 109.
  const int width = std::max(clientWidth - 2 * kMargin, 0);
  const int height = std::max(clientHeight - 2 * kMargin, 0);
  const int column = width / 4;
  l.controls = {kMargin + width - column, kMargin, column, height};
  l.drawing = {kMargin, kMargin, std::max(width - column - kMargin, 1), std::max(height, 1)};
  if (l.drawing.width % 2 == 0 && l.drawing.width > 1) --l.drawing.width;
  if (l.drawing.height % 2 == 0 && l.drawing.height > 1) --l.drawing.height;
  l.centre = {l.drawing.width / 2 + 1, l.drawing.height / 2 + 1};
  l.radius = std::min(l.drawing.width, l.drawing.height) / 4;
  l.placementRadius = l.radius * 3 / 2;
  return l;
}

// ---- the robot and its lists ------------------------------------------------------------

void RobotBuilderModel::Open(std::array<CSensorCollectInfo, kMaxMainPrograms>* layouts, const ProgramList* programs) {
  layouts_ = layouts;
  programs_ = programs;
  showAll_ = false;
  realAngle_ = true;
  mouse_.reset();
  // Recomputes the used rows for robot 0 from the new programs.
  SelectRobot(0);
}

void RobotBuilderModel::Resize(int clientWidth, int clientHeight) { layout_ = LayOutBuilder(clientWidth, clientHeight); }

void RobotBuilderModel::SelectRobot(int robot) {
  robot_ = std::clamp(robot, 0, kMaxMainPrograms - 1);
  // The direction row is always appended last. With only that row there is no sensor to select, so
  // nothing is selected; otherwise the smallest used sensor slot is selected. Every tick and any
  // heading drag are cleared.
  usedRows_ = programs_ ? UsedSensorSlots(*programs_, robot_) : std::vector<int>{};
  usedRows_.push_back(kDirectionRow);
  ticked_.fill(false);
  selectAll_ = Tick::Cleared;
  selected_ = usedRows_.size() > 1 ? usedRows_.front() : -1;
  headingDrag_ = 0;
}

bool RobotBuilderModel::IsUsed(int row) const { return std::ranges::find(usedRows_, row) != usedRows_.end(); }

void RobotBuilderModel::SelectUsedRow(int row) {
  // SelectUsedRow only takes rows in use; SelectRow below takes any row in 0..kBuilderRows-1. Both
  // end a heading drag.
  selected_ = IsUsed(row) ? row : -1;
  headingDrag_ = 0;
}

void RobotBuilderModel::SelectRow(int row) {
  selected_ = row >= 0 && row < kBuilderRows ? row : -1;
  headingDrag_ = 0;
}

void RobotBuilderModel::TickUsedRow(int row, bool ticked) {
  if (!IsUsed(row)) return;
  ticked_[static_cast<std::size_t>(row)] = ticked;
  // Updates the select-all box; TickRow does not.
  UpdateSelectAll();
}

void RobotBuilderModel::TickRow(int row, bool ticked) {
  if (row < 0 || row >= kBuilderRows) return;
  ticked_[static_cast<std::size_t>(row)] = ticked;
}

void RobotBuilderModel::UpdateSelectAll() {
  // Counts over every used row, the direction row included. None ticked clears the box, all ticked
  // ticks it, and anything between makes it indeterminate.
  const auto count = std::ranges::count_if(usedRows_, [&](int row) { return IsTicked(row); });
  if (count == 0) {
    selectAll_ = Tick::Cleared;
  } else {
    selectAll_ = count == static_cast<std::ptrdiff_t>(usedRows_.size()) ? Tick::Ticked : Tick::Indeterminate;
  }
}

void RobotBuilderModel::ClickSelectAll() {
  // The box turns cleared, ticked, indeterminate; indeterminate counts as cleared.
  selectAll_ = selectAll_ == Tick::Cleared ? Tick::Ticked : Tick::Cleared;
  // Sets every used row, the direction row included, to the box's new state.
  for (const int row : usedRows_) ticked_[static_cast<std::size_t>(row)] = selectAll_ == Tick::Ticked;
}

BuilderRowTexts RobotBuilderModel::RowTexts(int row) const {
  BuilderRowTexts texts;
  texts.name = BuilderRowName(row);
  const double s = StartHeading();
  // The direction row shows only its angle. Sensor rows show x and y as the labels do, plus an
  // angle for directional slots.
  if (row == kDirectionRow) {
    texts.angle = Format("%5.1f", s * kDegreesPerRadian);
    return texts;
  }
  const auto i = static_cast<std::size_t>(row);
  const CSensorCollectInfo& l = chosen();
  const double ratio = l.m_distance[i] / RadiusCm();
  texts.x = Coordinate(10.0 * ratio * std::cos(l.m_angle[i] + s));
  texts.y = Coordinate(10.0 * ratio * std::sin(l.m_angle[i] + s));
  if (IsDirectionalSlot(row)) {
    double degrees = (l.m_heading[i] + s) * kDegreesPerRadian;
    // A single subtraction brings a sum below 720 back below 360.
    if (degrees >= 360.0) degrees -= 360.0;
    texts.angle = Format("%5.1f", degrees);
  }
  return texts;
}

// ---- geometry ------------------------------------------------------------------------

double RobotBuilderModel::RadiusCm() const {
  const float r = chosen().m_robotRadius;
  // A non-finite or non-positive stored radius reads as 10 cm, so each division by it has a
  // positive divisor.
  return std::isfinite(r) && r > 0.0f ? r : 10.0;
}

// With realAngle_ off, everything is drawn as if the robot faced straight up (π/2).
double RobotBuilderModel::StartHeading() const { return realAngle_ ? chosen().m_startHeading : kPi / 2.0; }

PixelPoint RobotBuilderModel::SlotPoint(int slot) const {
  const auto i = static_cast<std::size_t>(slot);
  // Converts cm to robot radii to pixels: 5 cm on a 10 cm robot with a 73-pixel radius is 36.5
  // pixels from the centre.
  const double a = chosen().m_distance[i] / RadiusCm() * layout_.radius;
  const double t = chosen().m_angle[i] + StartHeading();
  return {layout_.centre.x + static_cast<int>(a * std::cos(t) + 0.5),
          layout_.centre.y - static_cast<int>(a * std::sin(t) + 0.5)};
}

PolarPoint RobotBuilderModel::Polar(PixelPoint p) const {
  PolarPoint polar;
  polar.angle = AngleAround(layout_.centre, p, &polar.pixels);
  // A zero layout radius gives ratio 0 instead of dividing by zero.
  polar.ratio = layout_.radius > 0 ? polar.pixels / layout_.radius : 0.0;
  return polar;
}

// Reverses the addition of StartHeading in SlotPoint, wrapped into [0, 2π).
double RobotBuilderModel::StoredAngle(double drawingAngle) const { return Wrapped(drawingAngle - StartHeading()); }

bool RobotBuilderModel::InPlacementCircle(PixelPoint p) const { return Polar(p).pixels <= layout_.placementRadius; }

std::string RobotBuilderModel::PlacementLabel(PixelPoint p) const {
  const PolarPoint polar = Polar(p);
  // The sum equals the drawing angle up to a whole turn, so the label under the mouse matches what
  // SlotLabel shows once the press stores that point.
  return PositionLabel(polar.ratio, StoredAngle(polar.angle) + StartHeading());
}

std::string RobotBuilderModel::SlotLabel(int slot) const {
  const auto i = static_cast<std::size_t>(slot);
  return PositionLabel(chosen().m_distance[i] / RadiusCm(), chosen().m_angle[i] + StartHeading());
}

// ---- mouse -----------------------------------------------------------------------------

bool RobotBuilderModel::Press(PixelPoint p) {
  mouse_ = p;
  // A press during a heading drag only ends it. Otherwise it returns whether the chosen layout
  // changed.
  if (headingDrag_ > 0) {
    headingDrag_ = 0;
    return false;
  }
  if (selected_ < 0) return false;
  const PolarPoint polar = Polar(p);
  CSensorCollectInfo& l = chosen();
  if (selected_ == kDirectionRow) {
    // The direction row takes the angle of the press around the centre, from anywhere in the area.
    l.m_startHeading = static_cast<float>(polar.angle);
    return true;
  }
  if (polar.pixels > layout_.placementRadius) return false;
  const auto i = static_cast<std::size_t>(selected_);
  // A directional sensor placed by a press starts a heading drag, so the following Moves aim it.
  if (IsDirectionalSlot(selected_)) headingDrag_ = 1;
  l.m_distance[i] = static_cast<float>(RadiusCm() * polar.ratio);
  l.m_angle[i] = static_cast<float>(StoredAngle(polar.angle));
  return true;
}

void RobotBuilderModel::Move(PixelPoint p) {
  mouse_ = p;
  if (headingDrag_ == 0 || selected_ < 0 || selected_ >= kMaxSensorSlots) return;
  // Sets the heading to the angle from the sensor's own point to the mouse, stored relative to the
  // start heading.
  chosen().m_heading[static_cast<std::size_t>(selected_)] =
      static_cast<float>(StoredAngle(AngleAround(SlotPoint(selected_), p)));
}

// ---- the sensor-information dialog ---------------------------------------------------------

SensorInfoForm RobotBuilderModel::SensorInfo(int row) const {
  SensorInfoForm form;
  const double s = StartHeading();
  if (row == kDirectionRow) {
    form.positionEnabled = false;
    form.angle = Format("%.1f", s * kDegreesPerRadian);
    return form;
  }
  const BuilderRowTexts texts = RowTexts(row);
  form.x = texts.x;
  form.y = texts.y;
  form.angleEnabled = IsDirectionalSlot(row);
  // Shows the stored heading without the start heading added, unlike RowTexts.
  if (form.angleEnabled) form.angle = Format("%.1f", chosen().m_heading[static_cast<std::size_t>(row)] * kDegreesPerRadian);
  return form;
}

void RobotBuilderModel::ApplySensorInfo(int row, double x, double y, double angle) {
  x = std::clamp(x, -kEntryLimit, kEntryLimit);
  y = std::clamp(y, -kEntryLimit, kEntryLimit);
  angle = std::clamp(angle, -kEntryLimit, kEntryLimit);
  CSensorCollectInfo& l = chosen();
  const double s = StartHeading();
  if (row == kDirectionRow) {
    // The entered degrees are wrapped into [0, 360) and stored in radians.
    l.m_startHeading = static_cast<float>(WrappedDegrees(angle) / kDegreesPerRadian);
    return;
  }
  if (row < 0 || row >= kMaxSensorSlots) return;
  // Converts tenths of a radius to radii. A point beyond 1.5 radii is pulled in along the same
  // direction: (20, 0) becomes (2, 0), then (1.5, 0).
  x /= 10.0;
  y /= 10.0;
  double length = std::hypot(x, y);
  if (length > kPlacementRadii) {
    x *= kPlacementRadii / length;
    y *= kPlacementRadii / length;
    length = kPlacementRadii;
  }
  double position = 0.0;
  if (x != 0.0) {
    // Corrects atan for the left half and wraps it into [0, 2π): x = -1, y = 1 gives -π/4 + π =
    // 3π/4. The origin gives 0.
    position = std::atan(y / x);
    if (x < 0.0) position += kPi;
    if (position < 0.0) position += kTwoPi;
  } else if (y > 0.0) {
    position = kPi / 2.0;
  } else if (y < 0.0) {
    position = 3.0 * kPi / 2.0;
  }
  const auto i = static_cast<std::size_t>(row);
  l.m_distance[i] = static_cast<float>(RadiusCm() * length);
  // Stored relative to the start heading with one turn added if negative, as are headings below.
  double stored = position - s;
  if (stored < 0.0) stored += kTwoPi;
  l.m_angle[i] = static_cast<float>(stored);
  if (IsDirectionalSlot(row)) {
    double heading = WrappedDegrees(angle) / kDegreesPerRadian - s;
    if (heading < 0.0) heading += kTwoPi;
    l.m_heading[i] = static_cast<float>(heading);
  }
}

// ---- buttons ---------------------------------------------------------------------------------

void RobotBuilderModel::Restore() {
  chosen().SetDefaults();
  // Reselecting after the defaults clears ticks and selection and recomputes the used rows.
  SelectRobot(robot_);
}

bool RobotBuilderModel::LoadLayout(const std::filesystem::path& path) { return chosen().Load(path); }

bool RobotBuilderModel::SaveLayout(const std::filesystem::path& path) const { return chosen().Save(path); }

// A fixed prefix followed by the 1-based robot number.
std::string RobotBuilderModel::ProposedFileName() const { return "主程序" + std::to_string(robot_ + 1); }

// The wheel base is twice the stored radius. SetWheelBase halves it and clamps it to 5–50 cm, so
// the accepted wheel bases are 10–100, and it ignores non-finite input.
std::string RobotBuilderModel::WheelBaseText() const { return FormatFloat(2.0 * chosen().m_robotRadius); }

void RobotBuilderModel::SetWheelBase(double wheelBase) {
  if (!std::isfinite(wheelBase)) return;
  chosen().m_robotRadius = static_cast<float>(std::clamp(wheelBase / 2.0, kMinRadius, kMaxRadius));
}

void ReloadDefaultSensorLayouts(std::array<CSensorCollectInfo, kMaxMainPrograms>& layouts) {
  for (int robot = 0; robot < kMaxMainPrograms; ++robot) {
    // A robot whose file is not read keeps the layout it has.
    if (const FileRead read = ReadUserFile(DefaultSensorLayoutPath(robot), kSensorLayoutFileKind)) {
      layouts[static_cast<std::size_t>(robot)].LoadFromBytes(read.bytes);
    }
  }
}
