/*
 * Holds the fixed table of command texts, pairing each command id with its status-bar prompt and
 * its tool tip, and hands the table out as a read-only span. Nothing here looks texts up by id;
 * callers walk the span themselves. Some tips are shared, so a tip does not identify its command:
 * kFileClose and kAppExit are both "退出", and kDelete and kDeleteObject are both "删除".
 */
#include "app/CommandTable.h"

#include "app/CommandIds.h"

namespace {

// A constexpr array at namespace scope has static storage, and so do its string literals. Both the
// span and the prompt and tip pointers therefore stay valid for the whole run.
constexpr CommandText kTexts[] = {
    {Cmd::kFileNew, "建立新文档", "新建"},
    {Cmd::kFileOpen, "打开一个现有文档", "打开"},
    {Cmd::kFileClose, "退出仿真界面", "退出"},
    {Cmd::kFileSave, "保存活动文档", "保存"},
    {Cmd::kFileSaveAs, "用新名称保存活动文档", "另存为"},
    {Cmd::kFilePrint, "打印活动文档", "打印"},
    {Cmd::kEditCopy, "复制被选对象并将其置于剪贴板上", "复制"},
    {Cmd::kEditCut, "剪切被选对象并将其置于剪贴板上", "剪切"},
    {Cmd::kEditPaste, "插入剪贴板内容", "粘贴"},
    {Cmd::kEditSelectAll, "选择整个文档", "选择全部"},
    {Cmd::kAppAbout, "显示程序信息、版本号和版权", "关于"},
    {Cmd::kAppExit, "退出应用程序；提示保存文档", "退出"},
    {Cmd::kHelp, "打开帮助文档", "帮助"},
    {Cmd::kDelete, "删除选择的图形", "删除"},
    {Cmd::kUndo, "撤销上次操作", "撤销"},
    {Cmd::kRedo, "重做上次操作", "重做"},
    {Cmd::kSimulate, "进入", "进入"},
    {Cmd::kZoomIn, "放大显示", "放大"},
    {Cmd::kZoomReset, "恢复初始显示", "恢复显示"},
    {Cmd::kZoomOut, "缩小显示", "缩小"},
    {Cmd::kViewProgram, "只显示程序代码", "显示程序"},
    {Cmd::kViewGraphics, "只显示程序图", "显示图形"},
    {Cmd::kViewBoth, "同时显示程序图和程序代码", "同步显示"},
    {Cmd::kToggleOutputBar, "显示隐藏编译输出框", "显示隐藏输出框"},
    {Cmd::kEditCode, "编辑当前程序的代码", "编辑代码"},
    {Cmd::kCompileAndDownload, "开始编译，后进行下载", "编译下载"},
    {Cmd::kNewProgram, "新建一个程序", "新建程序"},
    {Cmd::kShowInfo, "显示程序相关信息", "显示程序信息"},
    {Cmd::kSaveToTemplates, "保存到模板库", "保存到模板库"},
    {Cmd::kLoadFromTemplates, "从模板库中加载", "从模板库中加载"},
    {Cmd::kViewMainPrograms, "查看主程序", "查看主程序"},
    {Cmd::kViewSubPrograms, "查看子程序", "查看子程序"},
    {Cmd::kSaveAsSubProgram, "另存为子程序", "另存为子程序"},
    {Cmd::kLinkField, "指定关联的场地地图", "指定关联的场地地图"},
    {Cmd::kSelectDevice, "选择设备类型", "选择设备类型"},
    {Cmd::kDeleteObject, "删除物体", "删除"},
    {Cmd::kClearObjects, "删除所有物体", "清除"},
    {Cmd::kStartSimulation, "开始仿真", "仿真"},
    {Cmd::kObstacleSensors, "设置避障传感器参数", "设置避障"},
    {Cmd::kModifyObject, "修改物体属性", "修改"},
    {Cmd::kStopSimulation, "停止仿真", "停止"},
    {Cmd::kStartAngles, "设置机器人起始角度", "设置角度"},
    {Cmd::kStart3D, "开始3D仿真", "3D仿真"},
    {Cmd::kSensorPositions, "设置传感器的位置", "设置传感器"},
    {Cmd::kAddColourBand, "添加色带", "添加色带"},
    {Cmd::kAddSensorSource, "添加传感源", "添加传感源"},
    {Cmd::kAddObstacle, "添加障碍物", "添加障碍物"},
    {Cmd::kPause, "暂停", "暂停"},
    {Cmd::kChooseMainPrograms, "选择主程序", "选择主程序"},
    {Cmd::kLinkToProgram, "关联到当前的程序图", "关联到当前的程序图"},
    {Cmd::kLedWindow, "LED显示", "LED显示"},
    {Cmd::kBuild, "编译当前程序", "编译"},
};

}  // namespace

// The span takes its length from the array, so adding a row to kTexts needs no other change here.
std::span<const CommandText> CommandTexts() { return kTexts; }
