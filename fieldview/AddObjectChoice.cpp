/*
 * Tables that say which kind each radio button adds. There is one list per group for the one-group
 * dialogs. For the tabbed dialog, each row gives a radio's control id, kind, page, column and row.
 * The tabbed layout and the kind that OK resolves both read kSetThingRadios, so the order of that
 * table decides both.
 */
#include "fieldview/AddObjectChoice.h"

#include <algorithm>

namespace {

constexpr std::int32_t kObstacleKinds[] = {THING_RECT_WALL,         THING_CIRCLE_WALL,   THING_CURVED_WALL,
                                           THING_BEZIER_WALL,       THING_ELLIPSE_WALL,  THING_TRIANGLE_WALL,
                                           THING_ROUNDED_RECT_WALL};
constexpr std::int32_t kBandKinds[] = {THING_RECT_BAND,     THING_RING_BAND,     THING_ARC_BAND,
                                       THING_CURVED_BAND,   THING_BEZIER_BAND,   THING_ELLIPSE_BAND,
                                       THING_TRIANGLE_BAND, THING_ELLIPTICAL_RING_BAND, THING_ROUNDED_RECT_BAND};
constexpr std::int32_t kSourceKinds[] = {THING_LIGHT, THING_SOUND, THING_MAGNET,     THING_VIBRATION,
                                         THING_HUMIDITY, THING_SMOKE, THING_HUMAN, THING_FIRE,
                                         THING_LIGHT_GATE, THING_PRESSURE, THING_BUMP};

// In kind order, which is also the order OK tests them in.
constexpr SetThingRadio kSetThingRadios[] = {
    {1007, 0, 0, 0, 1},  {1008, 1, 0, 0, 2},  {1080, 2, 1, 0, 1},  {1081, 3, 1, 0, 2},
    {1082, 4, 1, 0, 3},  {1083, 5, 2, 0, 1},  {1108, 6, 2, 1, 1},  {1114, 7, 2, 0, 2},
    {1115, 8, 2, 1, 2},  {1116, 9, 2, 0, 3},  {1117, 10, 2, 1, 3}, {1118, 11, 2, 0, 4},
    {1119, 12, 2, 1, 4}, {1120, 13, 2, 0, 5}, {1121, 14, 2, 1, 5}, {1122, 15, 2, 0, 6},
};

// Each page divides its height into this many parts; its rows stand on
// the lines between them.
constexpr int kPageDivisions[] = {3, 4, 7};

}  // namespace

std::span<const std::int32_t> AddDialogKinds(ThingDialog dialog) {
  switch (dialog) {
    case ThingDialog::Obstacle:
      return kObstacleKinds;
    case ThingDialog::Band:
      return kBandKinds;
    case ThingDialog::Source:
      return kSourceKinds;
    case ThingDialog::None:
      break;
  }
  return {};
}

std::int32_t AddDialogKind(ThingDialog dialog, int radio) {
  const auto kinds = AddDialogKinds(dialog);
  // Only ThingDialog::None has no kinds, and it yields 0.
  if (kinds.empty()) return 0;
  // This also covers the -1 that a button group reports when nothing is checked.
  if (radio < 0 || static_cast<std::size_t>(radio) >= kinds.size()) return kinds.front();
  return kinds[static_cast<std::size_t>(radio)];
}

std::span<const SetThingRadio> SetThingRadios() { return kSetThingRadios; }

std::vector<RadioSpot> SetThingPageSpots(int page, PageArea area) {
  std::vector<RadioSpot> spots;
  if (page < 0 || page > 2) return spots;
  // The rows of a page stand at row/divisions of its height. For example, page 1 has 4 divisions,
  // so its rows 1..3 sit at 1/4, 2/4 and 3/4 of the height.
  const int divisions = kPageDivisions[page];
  const int height = area.bottom - area.top;
  for (const SetThingRadio& radio : kSetThingRadios) {
    if (radio.page != page) continue;
    int x = area.left + 60;
    // Pages 0 and 1 use one column 60 in from the left. Page 2 puts column 0 30 in, and column 1
    // 30 right of the middle.
    if (page == 2) x = radio.column == 0 ? area.left + 30 : (area.left + area.right) / 2 + 30;
    // Multiplies before dividing so the integer result is not truncated early: height 70, row 3
    // and 7 divisions give top + 30.
    spots.push_back({radio.id, x, area.top + height * radio.row / divisions});
  }
  return spots;
}

std::int32_t SetThingKind(std::span<const int> checkedIds) {
  std::int32_t kind = 0;
  for (const SetThingRadio& radio : kSetThingRadios) {
    // Later matches overwrite earlier ones, so the last checked radio in table order decides.
    if (std::find(checkedIds.begin(), checkedIds.end(), radio.id) != checkedIds.end()) kind = radio.kind;
  }
  return kind;
}
