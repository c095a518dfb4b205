#pragma once

#include <array>
#include <string>
#include <string_view>

// How palette blocks are placed (the programming view's insertion mode).
enum InsertMode : int {
  INSERT_AFTER = 1,    // after the insertion point
  INSERT_BEFORE = 2,   // before it
  INSERT_REPLACE = 3,  // in place of the selection
};

enum class MessageIcon { None, Stop };

// The images of one program-drawer item, in the drawer list's image order.
using ProgramDrawerImages = std::array<std::string_view, 3>;

// Everything the program document asks of the windows around it. The
// document never reaches a window any other way; tests and the command-line
// tools put a host without windows in their place.
class ProgramDocumentHost {
 public:
  virtual ~ProgramDocumentHost() = default;

  // The program-text pane: its whole text, and the character range (UTF-16
  // units) to select and scroll into view; -1, -1 when nothing is marked.
  virtual void SetProgramPaneText(std::string text, int markStart, int markEnd) = 0;
  // The pane's current text, with whatever the user typed into it.
  virtual std::string ProgramPaneText() const = 0;

  // The program drawer of the palette: one item per program.
  virtual void ClearProgramDrawer() = 0;
  virtual void AddProgramDrawerItem(const std::string& caption, const ProgramDrawerImages& images) = 0;
  virtual void RemoveProgramItem(int index) = 0;

  // The flow chart redraws the displayed group from the document.
  virtual void RefreshChart() = 0;
  virtual InsertMode CurrentInsertMode() const = 0;

  // A message box with an OK button.
  virtual void ShowMessage(std::string_view text, MessageIcon icon) = 0;
  virtual void SetModifiedFlag(bool modified) = 0;
  // Clears the run flag of the field view, so that a running simulation stops.
  virtual void StopSimulationRun() = 0;
};
