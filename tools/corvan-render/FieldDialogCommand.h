#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <string_view>

#include "document/HeadlessProgramHost.h"
#include "document/VendrelDoc.h"
#include "field/Thing.h"
#include "fieldview/RunDialogs.h"
#include "tools/corvan-render/RenderCommands.h"

// The names of the field editor's dialogs.
inline constexpr std::string_view kFieldDialogNames[] = {
    "CSetThing", "CEditWall", "CEditRoad", "CEditSensor",  "CModThing",
    "CModBezierThing", "CSetPointDlg", "CSetRed", "CCarAngle", "CSetColor",
    "CSetLight", "CLEDShowDlg", "CSimulateMainSelectDlg", "CLinkMapDlg",
};

// field-dialog NAME OUT.png [N]: one of the field editor's dialogs as it
// opens, with sample values; N is the object kind of CModThing, the tab
// of CSetThing, the sensor of CSetLight (1 light) or, for CLEDShowDlg, 1
// for the earlier release.
inline constexpr std::string_view kFieldDialogUsage = "NAME OUT.png [N]   (NAME: CSetThing, CModThing, ...)";
int RenderFieldDialog(RenderArgs args);

// Everything a field dialog looks at, living as long as the dialog.
struct FieldDialogSamples {
  class NoFieldDocument : public FieldLinkDocuments {
   public:
    bool IsOpen() const override { return false; }
    bool IsModified() const override { return false; }
    std::string PathName() const override { return {}; }
    bool Save() override { return false; }
    void CloseAll() override {}
  };
  std::unique_ptr<CThing> thing;
  ProgramList programs;
  ExcludedMainPrograms excluded{1};
  HeadlessProgramHost host;
  std::unique_ptr<CVendrelDoc> doc;
  NoFieldDocument fields;
};

// The named dialog with sample values (N as for field-dialog), or nothing
// for an unknown name.
std::unique_ptr<QDialog> MakeFieldDialog(std::string_view name, int n, FieldDialogSamples& samples);
