#pragma once

#include <vector>

#include "platform/ChildFrame.h"

// The menus of the three frames (the earlier release's without Help, its
// program menu with the insertion modes), and the position of the
// "最近使用文件" submenu in the File menu (counting separators).
std::vector<MenuEntry> ProgramFrameMenu();
std::vector<MenuEntry> FieldFrameMenu();
std::vector<MenuEntry> SourceFrameMenu();
inline constexpr int kProgramRecentPosition = 5;
inline constexpr int kFieldRecentPosition = 4;

Accelerators ProgramFrameKeys();
Accelerators FieldFrameKeys();
Accelerators SourceFrameKeys();
