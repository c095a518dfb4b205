#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "field/SensorLayout.h"
#include "program/ProgramList.h"

// The robot builder's logic without its window: which sensors a main
// program uses, the two sensor lists with their check boxes and their
// shared selection, the drawing area's geometry, placing sensors and the
// robot's direction with the mouse, the sensor-information dialog's values,
// and the layout files.

// The robot's direction row: its item data in both lists, after the slots.
inline constexpr int kDirectionRow = kMaxSensorSlots;
inline constexpr int kBuilderRows = kMaxSensorSlots + 1;

// The sensor rows the page lists: the active release's sensor slots.
int BuilderSensorSlots();

// The slots a main program's sensor blocks use, in ascending order: its own
// blocks and those of every program it calls, each program walked once. An
// index at or beyond the leading main programs uses none.
std::vector<int> UsedSensorSlots(const ProgramList& programs, int mainProgram);

// Sensors that face a direction: the infrared obstacle sensors, the photo
// sensor and the ultrasonic sensors.
bool IsDirectionalSlot(int slot);
// A row's name: the slot's variable name without "变量", a tab and the
// mark of its kind ("↑" directional, "⊙" other); "小车方向" for the direction.
std::string BuilderRowName(int row);
// The name as drawn beside the sensor: the row name up to the tab.
std::string BuilderRowLabel(int row);

// A pixel point of the drawing area, y down.
struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// A part of the page's client area, in pixels.
struct BuilderArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The page's client area split into the drawing area (left three
// quarters, odd sizes so that the centre is a pixel) and the column of
// controls (the right quarter).
struct BuilderLayout {
  BuilderArea drawing;
  BuilderArea controls;
  PixelPoint centre;        // of the robot, relative to the drawing area
  int radius = 0;           // R: the robot's drawn radius
  int placementRadius = 0;  // 1.5 R: sensors are placed inside this circle
};
BuilderLayout LayOutBuilder(int clientWidth, int clientHeight);

// A point relative to the centre: its distance in robot radii and its
// angle (radians counter-clockwise from +x, 0..2 pi).
struct PolarPoint {
  double ratio = 0.0;
  double angle = 0.0;
  double pixels = 0.0;
};

// What a row shows in its columns.
struct BuilderRowTexts {
  std::string name;
  std::string x;
  std::string y;
  std::string angle;
};

// 传感器信息: one sensor's position in tenths of a robot radius and its
// heading in degrees, or the robot's direction.
struct SensorInfoForm {
  std::string x;
  std::string y;
  std::string angle;
  bool positionEnabled = true;
  bool angleEnabled = true;
};

class RobotBuilderModel {
 public:
  enum class Tick { Cleared, Ticked, Indeterminate };

  // The five layouts (robot i runs main program i + 1) and the programs;
  // both belong to the field view and its document.
  void Open(std::array<CSensorCollectInfo, kMaxMainPrograms>* layouts, const ProgramList* programs);
  void Resize(int clientWidth, int clientHeight);
  const BuilderLayout& layout() const { return layout_; }

  // ---- the robot and its lists ----------------------------------------------------
  int robot() const { return robot_; }
  // Chooses a robot (the combo): its used sensors are listed, every box is
  // cleared, the first used sensor is selected, a heading drag ends.
  void SelectRobot(int robot);
  // The used list: the used slots, then the direction row.
  const std::vector<int>& usedRows() const { return usedRows_; }
  bool IsUsed(int row) const;
  BuilderRowTexts RowTexts(int row) const;

  // The one selection both lists show (-1 none).
  int selected() const { return selected_; }
  // A selection in the used list, which holds only used rows; -1 clears.
  void SelectUsedRow(int row);
  // A selection in the list of every sensor; -1 clears.
  void SelectRow(int row);

  bool IsTicked(int row) const { return ticked_[static_cast<std::size_t>(row)]; }
  // A box of the used list: the row of the same slot in the other list
  // follows, and 选择所有传感器 shows whether all, some or none are ticked.
  void TickUsedRow(int row, bool ticked);
  // A box of the list of every sensor: the used row of its slot follows.
  void TickRow(int row, bool ticked);
  Tick selectAll() const { return selectAll_; }
  // 选择所有传感器 clicked: a cleared box becomes ticked, a ticked or
  // indeterminate one cleared; every used row takes its state.
  void ClickSelectAll();

  bool showAll() const { return showAll_; }
  void ToggleShowAll() { showAll_ = !showAll_; }

  // ---- geometry --------------------------------------------------------------------
  // The start heading the drawing turns by: the layout's own, or straight
  // up while the real-angle box is cleared.
  double StartHeading() const;
  bool realAngle() const { return realAngle_; }
  void SetRealAngle(bool on) { realAngle_ = on; }
  // Where a slot is drawn (conversion from distance and angle).
  PixelPoint SlotPoint(int slot) const;
  PolarPoint Polar(PixelPoint p) const;
  // A drawing angle as a stored one: less the start heading, in 0..2 pi.
  double StoredAngle(double drawingAngle) const;
  bool InPlacementCircle(PixelPoint p) const;
  // "X=%.2f; Y=%.2f" of a sensor placed at the point (in the earlier
  // release "R%-5.2f°%-5.1f": robot radii and degrees).
  std::string PlacementLabel(PixelPoint p) const;
  // The same label of a slot where it is.
  std::string SlotLabel(int slot) const;

  // ---- mouse -----------------------------------------------------------------------
  // Points are relative to the drawing area. Each returns whether rows
  // changed: the selected one, or all of them for the direction row.
  bool Press(PixelPoint p);
  void Move(PixelPoint p);
  bool headingDrag() const { return headingDrag_ > 0; }
  std::optional<PixelPoint> mouse() const { return mouse_; }
  void LeaveArea() { mouse_.reset(); }

  // ---- the sensor-information dialog -----------------------------------------------
  SensorInfoForm SensorInfo(int row) const;
  // OK with the numbers entered.
  void ApplySensorInfo(int row, double x, double y, double angle);

  // ---- buttons -----------------------------------------------------------------------
  // 还原: the chosen layout's defaults.
  void Restore();
  // 载入 and 保存 of the chosen layout; false on failure (the layout stays
  // as it was).
  bool LoadLayout(const std::filesystem::path& path);
  bool SaveLayout(const std::filesystem::path& path) const;
  // The file name 保存 proposes: "主程序%d".
  std::string ProposedFileName() const;

  // The hidden wheel-base edit: twice the robot's radius.
  std::string WheelBaseText() const;
  // A new wheel base; the radius is held within 5..50 cm.
  void SetWheelBase(double wheelBase);

  CSensorCollectInfo& chosen() { return (*layouts_)[static_cast<std::size_t>(robot_)]; }
  const CSensorCollectInfo& chosen() const { return (*layouts_)[static_cast<std::size_t>(robot_)]; }

 private:
  double RadiusCm() const;
  void UpdateSelectAll();

  std::array<CSensorCollectInfo, kMaxMainPrograms>* layouts_ = nullptr;
  const ProgramList* programs_ = nullptr;
  BuilderLayout layout_;
  int robot_ = 0;
  std::vector<int> usedRows_{kDirectionRow};
  std::array<bool, kBuilderRows> ticked_{};
  int selected_ = -1;
  Tick selectAll_ = Tick::Cleared;
  bool showAll_ = false;
  bool realAngle_ = true;
  int headingDrag_ = 0;
  std::optional<PixelPoint> mouse_;
};

// The five robots' default layouts read again before the builder opens:
// each file that is there and whole replaces its layout; the others stay.
void ReloadDefaultSensorLayouts(std::array<CSensorCollectInfo, kMaxMainPrograms>& layouts);
