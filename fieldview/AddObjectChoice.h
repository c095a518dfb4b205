#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "field/ThingKinds.h"

// The field editor's add dialogs: which kind each radio button stands for.

// The kinds the obstacle, band and source dialogs offer, in the order of
// their radio buttons (the first is chosen when a dialog opens); empty for
// ThingDialog::None. The buttons' texts are ThingButtonText(kind).
std::span<const std::int32_t> AddDialogKinds(ThingDialog dialog);

// The kind of the chosen radio button; the first kind for an index the
// dialog does not have.
std::int32_t AddDialogKind(ThingDialog dialog, int radio);

// The add-object dialog with three tabs: obstacles, bands and sources, one
// radio button per kind 0..15. Page 2 puts its buttons in two columns.
struct SetThingRadio {
  int id;               // control id
  std::int32_t kind;    // what the button adds
  int page;             // 0 obstacles, 1 bands, 2 sources
  int column;           // 0 or 1
  int row;              // 1-based row of its page
};
inline constexpr std::array<std::string_view, 3> kSetThingTabs = {"障碍物", "色带", "传感源"};
inline constexpr int kSetThingFirstRadio = 1007;  // chosen when the dialog opens
std::span<const SetThingRadio> SetThingRadios();

// The page area: the tab control's rectangle below its tab headers, less a
// margin at top and bottom. Where each radio of the page stands: its left
// edge and the line its middle is centred on.
struct PageArea {
  int left;
  int top;
  int right;
  int bottom;
};
struct RadioSpot {
  int id;
  int x;
  int centreY;
};
inline constexpr int kSetThingPageMargin = 10;
std::vector<RadioSpot> SetThingPageSpots(int page, PageArea area);

// The kind OK adds: 0 unless a radio is checked; with more than one
// checked, the last in kind order counts.
std::int32_t SetThingKind(std::span<const int> checkedIds);
