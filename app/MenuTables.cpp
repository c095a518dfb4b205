/*
 * Builds the menu tables of the three frames and their keyboard accelerators. A menu is a flat
 * constant array: a kSub entry opens a submenu with its caption, a kEnd entry closes the innermost
 * open one, and kSep marks a separator. ForRelease copies a table into a vector and drops the
 * commands the earlier release lacks, and ProgramFrameMenu then splices in that release's
 * insertion-mode entries. The accelerator functions bind keys to command ids apart from the menus,
 * so the shortcut text after a tab in a caption has to be kept in step with them by hand.
 */
#include "app/MenuTables.h"

#include <algorithm>
#include <iterator>

#include "resources/CommandIds.h"
#include "program/Release.h"

namespace {

constexpr int kSub = MenuEntry::kSubmenu;
constexpr int kEnd = MenuEntry::kEnd;
constexpr int kSep = MenuEntry::kSeparator;

// The File entries above the recent-files submenu (four commands and a separator) put it at index
// 5, which kProgramRecentPosition must match. Adding or removing an entry above it means changing
// that constant. Here the submenu holds only a placeholder entry.
constexpr MenuEntry kProgramMenu[] = {
    {kSub, "文件(&F)"},
    {Cmd::kFileNew, "新建(&N)\tCtrl+N"},
    {Cmd::kFileOpen, "打开(&O)...\tCtrl+O"},
    {Cmd::kFileSave, "保存(&S)\tCtrl+S"},
    {Cmd::kFileSaveAs, "另存为(&A)..."},
    {kSep, nullptr},
    {kSub, "最近使用文件"},
    {Cmd::kRecentNone, "没有文件"},
    {kEnd, nullptr},
    {kSep, nullptr},
    {Cmd::kNewProgram, "新建程序"},
    {kSep, nullptr},
    {Cmd::kFilePrint, "打印(&P)...\tCtrl+P"},
    {kSep, nullptr},
    {Cmd::kAppExit, "退出(&X)"},
    {kEnd, nullptr},
    {kSub, "编辑(&E)"},
    {Cmd::kEditCut, "剪切(&T)\tCtrl+X"},
    {Cmd::kEditCopy, "复制(&C)\tCtrl+C"},
    {Cmd::kEditPaste, "粘贴(&P)\tCtrl+V"},
    {Cmd::kDelete, "删除"},
    {kSep, nullptr},
    {Cmd::kSaveToTemplates, "保存到模板库"},
    {Cmd::kLoadFromTemplates, "从模板库中加载"},
    {Cmd::kSaveAsSubProgram, "另存为子程序"},
    {kEnd, nullptr},
    {kSub, "显示(&V)"},
    {Cmd::kZoomOut, "缩小"},
    {Cmd::kZoomIn, "放大"},
    {Cmd::kZoomReset, "初始"},
    {kSep, nullptr},
    {Cmd::kShowInfo, "显示信息"},
    {kSep, nullptr},
    {Cmd::kViewGraphics, "只显示图形"},
    {Cmd::kViewProgram, "只显示程序"},
    {Cmd::kViewBoth, "同步显示"},
    {kEnd, nullptr},
    {kSub, "操作(&D)"},
    {Cmd::kSimulate, "仿真\tF5"},
    {Cmd::kEditCode, "编辑代码"},
    {Cmd::kCompileAndDownload, "编译下载\tF7"},
    {kEnd, nullptr},
    {kSub, "帮助(&H)"},
    {Cmd::kHelp, "帮助文档"},
    {Cmd::kAppAbout, "关于 Corvan(&A)..."},
    {kEnd, nullptr},
};

// The same layout rule applies here: Open, Save, Save As and a separator put the recent submenu at
// index 4, which kFieldRecentPosition must match. The last File entry closes the field frame
// (kFileClose) rather than exiting the application.
constexpr MenuEntry kFieldMenu[] = {
    {kSub, "文件(&F)"},
    {Cmd::kFileOpen, "打开(&O)...\tCtrl+O"},
    {Cmd::kFileSave, "保存(&S)\tCtrl+S"},
    {Cmd::kFileSaveAs, "另存为(&A)..."},
    {kSep, nullptr},
    {kSub, "最近使用文件"},
    {Cmd::kRecentNone, "没有文件"},
    {kEnd, nullptr},
    {kSep, nullptr},
    {Cmd::kFileClose, "退出(&X)"},
    {kEnd, nullptr},
    {kSub, "编辑(&E)"},
    {Cmd::kEditCut, "剪切(&T)"},
    {Cmd::kEditCopy, "复制(&C)"},
    {Cmd::kEditPaste, "粘贴(&P)"},
    {Cmd::kEditSelectAll, "全选(&A)"},
    {kSep, nullptr},
    {Cmd::kSaveToTemplates, "保存到模板库"},
    {Cmd::kLoadFromTemplates, "从模板库中加载"},
    {kEnd, nullptr},
    {kSub, "设置"},
    {Cmd::kObstacleSensors, "避障设置"},
    {Cmd::kStartAngles, "设置角度"},
    {Cmd::kSceneColours, "设置颜色"},
    {kSep, nullptr},
    {Cmd::kClearTrails, "清除线"},
    {Cmd::kShowTrails, "显示线"},
    {Cmd::kShowGrid, "显示格线"},
    {kEnd, nullptr},
    {kSub, "帮助(&H)"},
    {Cmd::kHelp, "帮助文档"},
    {Cmd::kShowProgram, "源程序"},
    {Cmd::kAppAbout, "关于 Corvan(&A)..."},
    {kEnd, nullptr},
};

// The source frame has no recent-files submenu and no Edit menu. Besides the File commands,
// SourceFrameKeys binds only F7 among the commands listed here.
constexpr MenuEntry kSourceMenu[] = {
    {kSub, "文件(&F)"},
    {Cmd::kFileNew, "新建(&N)\tCtrl+N"},
    {Cmd::kFileOpen, "打开(&O)...\tCtrl+O"},
    {Cmd::kFileSave, "保存(&S)\tCtrl+S"},
    {Cmd::kFileSaveAs, "另存为(&A)..."},
    {kSep, nullptr},
    {Cmd::kFilePrint, "打印(&P)...\tCtrl+P"},
    {kSep, nullptr},
    {Cmd::kAppExit, "退出(&X)"},
    {kEnd, nullptr},
    {kSub, "查看(&V)"},
    {Cmd::kToggleOutputBar, "显示输出框"},
    {kEnd, nullptr},
    {kSub, "操作(&D)"},
    {Cmd::kEditGraphics, "编辑图形"},
    {Cmd::kBuild, "编译"},
    {Cmd::kCompileAndDownload, "下载\tF7"},
    {kEnd, nullptr},
    {kSub, "帮助(&H)"},
    {Cmd::kHelp, "帮助文档"},
    {Cmd::kAppAbout, "关于 Corvan(&A)..."},
    {kEnd, nullptr},
};

// The earlier release chooses where the palette puts a block from its
// Edit menu, below Delete.
constexpr MenuEntry kInsertModes[] = {
    {kSep, nullptr},
    {Cmd::kSetInsertAfter, "加在后"},
    {Cmd::kSetInsertBefore, "加在前"},
    {Cmd::kSetReplace, "替换"},
};

// This is read on every call rather than cached, so each menu build follows the release that is
// active at that moment.
bool EarlierRelease() { return ActiveRelease().release == Release::Earlier; }

// The earlier release has no Help command, and its grid is always drawn.
std::vector<MenuEntry> ForRelease(std::span<const MenuEntry> menu) {
  // The constant table is copied so that the release filtering can erase from it.
  std::vector<MenuEntry> entries(menu.begin(), menu.end());
  if (EarlierRelease()) {
    // erase_if removes every matching entry. Each Help submenu keeps its About entry, and the
    // field one also keeps its source-program entry, so no kSub/kEnd pair is left empty.
    std::erase_if(entries, [](const MenuEntry& e) { return e.id == Cmd::kHelp; });
    // kShowGrid appears only in the field menu.
    std::erase_if(entries, [](const MenuEntry& e) { return e.id == Cmd::kShowGrid; });
  }
  return entries;
}

}  // namespace

// The filtering runs before the splice. kDelete is in this table and is never filtered out, so
// find_if always finds it.
std::vector<MenuEntry> ProgramFrameMenu() {
  std::vector<MenuEntry> entries = ForRelease(kProgramMenu);
  if (EarlierRelease()) {
    const auto del = std::find_if(entries.begin(), entries.end(), [](const MenuEntry& e) { return e.id == Cmd::kDelete; });
    // The modes' leading separator and the existing separator after Delete frame them: Delete,
    // separator, after, before, replace, separator, Save to templates. The splice lands in the
    // Edit menu, below File, so the recent-submenu position stays the same.
    entries.insert(del + 1, std::begin(kInsertModes), std::end(kInsertModes));
  }
  return entries;
}
// The field and source menus need only the release filtering.
std::vector<MenuEntry> FieldFrameMenu() { return ForRelease(kFieldMenu); }
std::vector<MenuEntry> SourceFrameMenu() { return ForRelease(kSourceMenu); }

// Cut, copy and paste each get two keys, the Ctrl form and the Shift/Ctrl+Insert form, so one id
// can appear twice. Undo and Redo have keys here but no entry in the program menu.
Accelerators ProgramFrameKeys() {
  return {
      {Cmd::kFileNew, QKeySequence(Qt::CTRL | Qt::Key_N)},
      {Cmd::kFileOpen, QKeySequence(Qt::CTRL | Qt::Key_O)},
      {Cmd::kFileSave, QKeySequence(Qt::CTRL | Qt::Key_S)},
      {Cmd::kFilePrint, QKeySequence(Qt::CTRL | Qt::Key_P)},
      {Cmd::kUndo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
      {Cmd::kRedo, QKeySequence(Qt::CTRL | Qt::Key_Y)},
      {Cmd::kEditCut, QKeySequence(Qt::CTRL | Qt::Key_X)},
      {Cmd::kEditCut, QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
      {Cmd::kEditCopy, QKeySequence(Qt::CTRL | Qt::Key_C)},
      {Cmd::kEditCopy, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
      {Cmd::kEditPaste, QKeySequence(Qt::CTRL | Qt::Key_V)},
      {Cmd::kEditPaste, QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
      {Cmd::kSimulate, QKeySequence(Qt::Key_F5)},
      {Cmd::kCompileAndDownload, QKeySequence(Qt::Key_F7)},
  };
}

// Like the field menu, this table has no New, Print, F5 or F7. It adds Ctrl+A for Select All.
Accelerators FieldFrameKeys() {
  return {
      {Cmd::kFileOpen, QKeySequence(Qt::CTRL | Qt::Key_O)},
      {Cmd::kFileSave, QKeySequence(Qt::CTRL | Qt::Key_S)},
      {Cmd::kUndo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
      {Cmd::kRedo, QKeySequence(Qt::CTRL | Qt::Key_Y)},
      {Cmd::kEditCut, QKeySequence(Qt::CTRL | Qt::Key_X)},
      {Cmd::kEditCut, QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
      {Cmd::kEditCopy, QKeySequence(Qt::CTRL | Qt::Key_C)},
      {Cmd::kEditCopy, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
      {Cmd::kEditPaste, QKeySequence(Qt::CTRL | Qt::Key_V)},
      {Cmd::kEditPaste, QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
      {Cmd::kEditSelectAll, QKeySequence(Qt::CTRL | Qt::Key_A)},
  };
}

// Only file commands and F7 are bound here; the source frame gets no editing accelerators from
// this table.
Accelerators SourceFrameKeys() {
  return {
      {Cmd::kFileNew, QKeySequence(Qt::CTRL | Qt::Key_N)},
      {Cmd::kFileOpen, QKeySequence(Qt::CTRL | Qt::Key_O)},
      {Cmd::kFileSave, QKeySequence(Qt::CTRL | Qt::Key_S)},
      {Cmd::kFilePrint, QKeySequence(Qt::CTRL | Qt::Key_P)},
      {Cmd::kCompileAndDownload, QKeySequence(Qt::Key_F7)},
  };
}
