#pragma once

#include <QString>

class CVendrelDoc;

// The field frame as the field view sees it: its status panes and the
// pause button of its toolbar.
class FieldFrameSite {
 public:
  virtual ~FieldFrameSite() = default;
  // Pane 1 coordinates, 2 time, 3 position, 4 heading, 5 LED, 6 LCD;
  // shown with the window's next paint.
  virtual void SetStatusPaneText(int pane, const QString& text) = 0;
  // The pause button's resume images while paused, its pause images otherwise.
  virtual void SetPauseButtonPaused(bool paused) = 0;
  // The File menu's "最近使用文件" shows the recent field files anew.
  virtual void RebuildRecentFieldMenu() = 0;
};

// The application as the field document sees it: the one program document
// whose field lists and programs the field view works on, and the program
// frame the field window hands back to.
class FieldDocumentSite {
 public:
  virtual ~FieldDocumentSite() = default;
  virtual CVendrelDoc* FieldProgram() = 0;
  virtual void ActivateProgramFrame() = 0;
  // The program document has changes to save (its field link changed).
  virtual void MarkProgramModified() = 0;
};
