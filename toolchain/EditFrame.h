#pragma once

#include <vector>

#include "platform/ChildFrame.h"

class CMyBarBottom;
class CMyEditView;
class QToolBar;

// The frame of the C-source document: the editor's toolbar, a status bar,
// the output bar (hidden until a build shows it) and the text view. Its
// commands build the editor's text with the AVR tool chain.
class CEditFrame : public ChildFrame {
  Q_OBJECT

 public:
  // The frame's menus and keys come from the application's tables.
  CEditFrame(std::vector<MenuEntry> menu, Accelerators keys);

  QToolBar* ToolBar() const { return toolBar_; }
  CMyBarBottom* OutputBar() const { return outputBar_; }
  CMyEditView* EditView() const;

  // 编译 (download false) and 下载 (true): the editor's text, with the
  // output bar shown and make's output streaming into it, then the result
  // message. No port check and no progress dialog.
  void Build(bool download);

 protected:
  bool OnCreate() override;

 private:
  void CreateToolBar();

  std::vector<MenuEntry> menu_;
  QToolBar* toolBar_ = nullptr;
  CMyBarBottom* outputBar_ = nullptr;
};
