#pragma once

#include "platform/MdiMainWindow.h"

class CVendrelApp;

// The application's main window: the menu bar in the program's colours, a
// 3-pixel strip above the frames, light dialog backgrounds, and a close box
// that depends on the active frame.
class CMainFrame : public MdiMainWindow {
  Q_OBJECT

 public:
  static constexpr QColor kStrip{58, 114, 152};
  static constexpr QColor kDialogBackground{247, 255, 255};

  explicit CMainFrame(CVendrelApp* app = nullptr);

  // Every dialog of the program, message boxes and Qt's own dialogs too,
  // on the light background.
  static void GiveDialogsTheirBackground();

  // Closes the window without asking anything more (the prompts are done).
  void CloseWithoutPrompt();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  CVendrelApp* app_;
  bool closing_ = false;
};
