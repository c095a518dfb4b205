/*
 * Holds the button tables of the program and field toolbars, and the cell tables of their
 * single-bitmap form. It also maps a button to a bitmap cell or to an image file name. The
 * accessors return the static arrays themselves, so the spans and references they give stay valid
 * for the whole run. One ToolbarButton entry drives both schemes, through its id and word.
 */
#include "controls/ToolbarTables.h"

#include <string_view>

#include "resources/CommandIds.h"

namespace {

// Entries with id 0 are separators. kSaveAsSubProgram has an empty word, so ToolbarImageName gives
// it no image files.
constexpr ToolbarButton kProgram[] = {
    {Cmd::kFileNew, kTopIcon, "新建"},
    {Cmd::kFileOpen, kTopIcon, "打开"},
    {Cmd::kFileSave, kTopIcon, "保存"},
    {0, "", ""},
    {Cmd::kSaveAsSubProgram, "", ""},
    {Cmd::kViewMainPrograms, kTopIcon, "主程序"},
    {Cmd::kViewSubPrograms, kTopIcon, "子程序"},
    {Cmd::kNewProgram, kTopIcon, "新建程序"},
    {Cmd::kDelete, kTopIcon, "删除"},
    {0, "", ""},
    {Cmd::kUndo, kTopIcon, "撤销"},
    {Cmd::kRedo, kTopIcon, "重做"},
    {0, "", ""},
    {Cmd::kZoomOut, kTopIcon, "缩小"},
    {Cmd::kZoomIn, kTopIcon, "放大"},
    {Cmd::kZoomReset, kTopIcon, "恢复"},
    {Cmd::kViewBoth, kTopIcon, "同步显示"},
    {Cmd::kShowInfo, kTopIcon, "信息"},
    {0, "", ""},
    {Cmd::kSimulate, kTopIcon, "仿真"},
    {Cmd::kCompileAndDownload, kTopIcon, "下载"},
    {Cmd::kLinkField, kTopIcon, "关联"},
};

// kModifyObject has an empty word and so no images. The pause entry starts with the "暂停1" set, the
// same one kRunning names.
constexpr ToolbarButton kField[] = {
    {Cmd::kFileNew, kTopIcon, "新建"},
    {Cmd::kFileOpen, kTopIcon, "打开"},
    {Cmd::kFileSave, kTopIcon, "保存"},
    {0, "", ""},
    {Cmd::kUndo, kTopIcon, "撤销"},
    {Cmd::kRedo, kTopIcon, "重做"},
    {0, "", ""},
    {Cmd::kAddObstacle, kSimulateIcon, "添加障碍物"},
    {Cmd::kAddColourBand, kSimulateIcon, "添加色带"},
    {Cmd::kAddSensorSource, kSimulateIcon, "添加传感源"},
    {Cmd::kDeleteObject, kTopIcon, "删除"},
    {Cmd::kClearObjects, kSimulateIcon, "清除"},
    {Cmd::kModifyObject, "", ""},
    {0, "", ""},
    {Cmd::kSensorPositions, kSimulateIcon, "设置传感器"},
    {Cmd::kObstacleSensors, kSimulateIcon, "设置避障"},
    {Cmd::kStartAngles, kSimulateIcon, "设置角度"},
    {Cmd::kChooseMainPrograms, kSimulateIcon, "选择主程序"},
    {0, "", ""},
    {Cmd::kStartSimulation, kSimulateIcon, "仿真"},
    {Cmd::kStart3D, kSimulateIcon, "3D仿真"},
    {Cmd::kPause, kSimulateIcon, "暂停1"},
    {Cmd::kStopSimulation, kSimulateIcon, "停止"},
    {Cmd::kLedWindow, kSimulateIcon, "LED显示"},
    {0, "", ""},
    {Cmd::kZoomOut, kTopIcon, "缩小"},
    {Cmd::kZoomIn, kTopIcon, "放大"},
    {Cmd::kLinkToProgram, kTopIcon, "关联"},
    {Cmd::kFileClose, kSimulateIcon, "退出"},
};

// Both pause entries have the same id, so only the word tells them apart. In kFieldCells, "暂停2"
// finds cell 31 and "暂停1" finds cell 22.
constexpr ToolbarButton kPaused{Cmd::kPause, kSimulateIcon, "暂停2"};
constexpr ToolbarButton kRunning{Cmd::kPause, kSimulateIcon, "暂停1"};

// Cells follow the program toolbar's button order with separators left out, 0 to 17. That fills
// the 18 cells kProgramBitmap declares.
constexpr ToolbarCell kProgramCells[] = {
    {Cmd::kFileNew, "新建", 0},
    {Cmd::kFileOpen, "打开", 1},
    {Cmd::kFileSave, "保存", 2},
    {Cmd::kSaveAsSubProgram, "另存为子程序", 3},
    {Cmd::kViewMainPrograms, "主程序", 4},
    {Cmd::kViewSubPrograms, "子程序", 5},
    {Cmd::kNewProgram, "新建程序", 6},
    {Cmd::kDelete, "删除", 7},
    {Cmd::kUndo, "撤销", 8},
    {Cmd::kRedo, "重做", 9},
    {Cmd::kZoomOut, "缩小", 10},
    {Cmd::kZoomIn, "放大", 11},
    {Cmd::kZoomReset, "恢复", 12},
    {Cmd::kViewBoth, "同步显示", 13},
    {Cmd::kShowInfo, "信息", 14},
    {Cmd::kSimulate, "仿真", 15},
    {Cmd::kCompileAndDownload, "下载", 16},
    {Cmd::kLinkField, "关联", 17},
};

// The pause button shows cell 22, and cell 31 while a run is paused.
constexpr ToolbarCell kFieldCells[] = {
    {Cmd::kFileNew, "新建", 0},
    {Cmd::kFileOpen, "打开", 1},
    {Cmd::kFileSave, "保存", 2},
    {Cmd::kUndo, "撤销", 3},
    {Cmd::kRedo, "重做", 4},
    {Cmd::kAddObstacle, "添加障碍物", 5},
    {Cmd::kAddColourBand, "添加色带", 6},
    {Cmd::kAddSensorSource, "添加传感源", 7},
    {Cmd::kDeleteObject, "删除", 8},
    {Cmd::kClearObjects, "清除", 9},
    {Cmd::kModifyObject, "修改", 10},
    {Cmd::kSensorPositions, "设置传感器", 11},
    {Cmd::kObstacleSensors, "设置避障", 12},
    {Cmd::kStartAngles, "设置角度", 13},
    {Cmd::kChooseMainPrograms, "选择主程序", 14},
    {Cmd::kStartSimulation, "仿真", 15},
    {Cmd::kStart3D, "3D仿真", 16},
    {Cmd::kStopSimulation, "停止", 17},
    {Cmd::kLedWindow, "LED显示", 18},
    {Cmd::kZoomOut, "缩小", 19},
    {Cmd::kZoomIn, "放大", 20},
    {Cmd::kLinkToProgram, "关联", 21},
    {Cmd::kPause, "暂停1", 22},
    {Cmd::kFileClose, "退出", 23},
    {Cmd::kPause, "暂停2", 31},
};

constexpr ToolbarBitmap kProgramBitmap{"ProgramToolbarBitmap.png", 18, kProgramCells};
// Thirty-two cells, of which no entry names 24 to 30.
constexpr ToolbarBitmap kFieldBitmap{"FieldToolbarBitmap.png", 32, kFieldCells};

}  // namespace

std::span<const ToolbarButton> ProgramToolbar() { return kProgram; }
std::span<const ToolbarButton> FieldToolbar() { return kField; }
const ToolbarButton& PausedButton() { return kPaused; }
const ToolbarButton& PauseButton() { return kRunning; }

const ToolbarBitmap& ProgramToolbarBitmap() { return kProgramBitmap; }
const ToolbarBitmap& FieldToolbarBitmap() { return kFieldBitmap; }

// An entry matching both id and word returns at once. Otherwise the first cell with the id is kept
// and returned after the scan. Tracing PausedButton through kFieldCells: cell 22 ("暂停1") is kept
// first, then "暂停2" matches exactly and 31 is returned. A button whose id has no entry, such as a
// separator, gives -1.
int ToolbarCellOf(const ToolbarBitmap& bitmap, const ToolbarButton& button) {
  int found = -1;
  for (const ToolbarCell& cell : bitmap.cells) {
    if (cell.id != button.id) continue;
    // Compares the words by their characters, not by pointer.
    if (std::string_view(cell.word) == button.word) return cell.cell;
    if (found < 0) found = cell.cell;
  }
  return found;
}

// For example, the kFileNew button in state 2 gives "top-icon1-新建-2.png". The state is not
// range-checked.
std::string ToolbarImageName(const ToolbarButton& button, int state) {
  // An empty word gives an empty name, which is the "no image" case for the button.
  if (*button.word == '\0') return {};
  return std::string(button.prefix) + button.word + "-" + std::to_string(state) + ".png";
}
