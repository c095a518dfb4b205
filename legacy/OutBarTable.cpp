/*
 * Maps the earlier palette's seven folders to the codes their items insert, and turns the bar's
 * notifications into calls on a PaletteTarget. EarlierPaletteTable pairs each caption with a span
 * over one kind array, whose order is the folder's item order. The program folder's array holds
 * only the program image, and its codes come from the item index instead. OnPaletteNotify finds
 * the code of an item in the open folder, then inserts it on a click or previews and drops it
 * during a drag.
 */
#include "legacy/OutBarTable.h"

namespace {

constexpr std::int32_t kDigitalSensors[] = {1, 2, 31, 38, 41, 42, 43, 44, 45, 46, 48, 49, 53, 0, 3, 61, 71};
constexpr std::int32_t kDigitisedSensors[] = {33, 36, 17, 13, 63, 64, 65, 67, 69};
constexpr std::int32_t kAnalogueSensors[] = {35, 34, 47, 50, 51, 52, 56, 62, 68, 70};
constexpr std::int32_t kOutputs[] = {4, 6, 7, 8, 32, 60, 10, 11, 9, 12, 55, 54, 57, 40, 37, 39};
constexpr std::int32_t kTimers[] = {14, 15, 16};
constexpr std::int32_t kFlowControl[] = {18, 19, 29, 20, 21, 22, 23, 59};
constexpr std::int32_t kPrograms[] = {kOutBarProgramImage};

}  // namespace

const std::array<OutBarFolderRow, kOutBarFolderCount> EarlierPaletteTable{{
    {"数字传感器", kDigitalSensors},
    {"数字化传感器", kDigitisedSensors},
    {"模拟传感器", kAnalogueSensors},
    {"输出模块", kOutputs},
    {"时间模块", kTimers},
    {"流程控制模块", kFlowControl},
    {"程序模块", kPrograms},
}};

std::optional<int> PaletteItemCode(int folder, int item) {
  if (folder < 0 || folder >= kOutBarFolderCount || item < 0) return std::nullopt;
  // The program folder has no upper bound here: item 2 gives 1002, whatever the length of the
  // program list.
  if (folder == kOutBarProgramFolder) return kPaletteProgramCode + item;
  const auto kinds = EarlierPaletteTable[static_cast<std::size_t>(folder)].kinds;
  // An index past the folder's array yields nothing; for example, folder 0 item 1 gives 2, its
  // second kind.
  if (static_cast<std::size_t>(item) >= kinds.size()) return std::nullopt;
  return kinds[static_cast<std::size_t>(item)];
}

int OnPaletteNotify(int notification, int index, int openFolder, PaletteTarget& target) {
  switch (notification) {
    case OUTBAR_ITEM_CLICKED:
      if (const std::optional<int> code = PaletteItemCode(openFolder, index)) target.InsertFromPalette(*code);
      return 0;
    case OUTBAR_DRAGGING_OUTSIDE:
      if (const std::optional<int> code = PaletteItemCode(openFolder, index)) target.DropPaletteItem(*code, true);
      // A drag over an item with no code still answers 1, with no preview sent.
      return 1;
    case OUTBAR_DRAG_RELEASED:
      // A negative index ends every drag, so the view is told to cancel even after a drop.
      if (index < 0) {
        target.DropPaletteItem(-1, false);
      } else if (const std::optional<int> code = PaletteItemCode(openFolder, index)) {
        target.DropPaletteItem(*code, false);
      }
      return 1;
    case OUTBAR_EDIT_FOLDER:
    case OUTBAR_EDIT_ITEM:
    // The bar's own editing and moving requests are answered 1 without acting; a folder opening
    // falls to the default 0.
    case OUTBAR_MOVE_ITEM: return 1;
    default: return 0;
  }
}
