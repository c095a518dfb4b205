/*
 * Holds the constant button tables of the program and field toolbars and the two image sets of the
 * pause button, and turns a button and a state into an image file name. The tables have static
 * storage, so the spans and references returned here stay valid for the whole run.
 */
#include "app/ToolbarTables.h"

#include "app/CommandIds.h"

namespace {

// Separators are written {0, "", ""}. An entry with an id but an empty word, such as Save As
// Subprogram, is a button with no images.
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

// Both share kPause and differ only in the word, so swapping them changes the images, not the
// command. kRunning's word is the one the field table starts with, so a fresh toolbar shows the
// not-paused set.
constexpr ToolbarButton kPaused{Cmd::kPause, kSimulateIcon, "暂停2"};
constexpr ToolbarButton kRunning{Cmd::kPause, kSimulateIcon, "暂停1"};

}  // namespace

std::span<const ToolbarButton> ProgramToolbar() { return kProgram; }
std::span<const ToolbarButton> FieldToolbar() { return kField; }
const ToolbarButton& PausedButton() { return kPaused; }
const ToolbarButton& PauseButton() { return kRunning; }

// word must not be null, since its first character is read, and state is not range-checked. For
// example, kFileNew in state 1 gives "top-icon1-新建-1.png". A kSimulateIcon button's name carries
// the "SimulateToolbar/" folder from its prefix.
std::string ToolbarImageName(const ToolbarButton& button, int state) {
  // Separators and buttons without images get an empty name.
  if (*button.word == '\0') return {};
  return std::string(button.prefix) + button.word + "-" + std::to_string(state) + ".png";
}
