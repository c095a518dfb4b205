#pragma once

#include "tools/corvan-render/RenderCommands.h"

// field-dialog NAME OUT.png [N]: one of the field editor's dialogs as it
// opens, with sample values; N is the object kind of CModThing, the tab
// of CSetThing, the sensor of CSetLight (1 light) or, for CLEDShowDlg, 1
// for the earlier release.
inline constexpr std::string_view kFieldDialogUsage = "NAME OUT.png [N]   (NAME: CSetThing, CModThing, ...)";
int RenderFieldDialog(RenderArgs args);
