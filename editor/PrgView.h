#pragma once

#include <optional>
#include <string>

#include "editor/PaneText.h"
#include "platform/View.h"

class QPlainTextEdit;

// The program-text pane at the right of the program frame: the C text
// generated from the programs, with the text of the insertion point's block
// selected. The user may type into it; the text stays until the next edit
// regenerates it, and the build takes it as it is then. The pane has no
// command of its own: the frame's keys (copy, paste, undo and the rest) act
// on the flow chart even while the pane has the focus.
class CPrgView : public View {
  Q_OBJECT

 public:
  explicit CPrgView(Document* document, QWidget* parent = nullptr);

  // The text with "\r\n" line ends; the marked range counts UTF-16 units of
  // that text (-1, -1: nothing marked).
  void SetProgramText(const std::string& crlfText, int markStart, int markEnd);
  // The pane's text now, with "\r\n" line ends.
  std::string ProgramText() const;

  // The text box, holding the text last given to the pane.
  QPlainTextEdit* Editor() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsFrameKey(const QKeySequence& key) const;
  void ShowText(const PaneText& pane) const;
  void ReplaceText(const QString& text) const;
  // A text without a mark, given while the pane has never been open, waits
  // here until the box is first looked at (opened, focused, read): the
  // first text came before the window could show, and laying it out then
  // measured it for a pane nobody sees.
  void TakeWaitingText() const;
  // The pane's fixed font is set when the text is first measured for the
  // learner: when the pane first has room to show it, or a mark is scrolled
  // into view. The pane starts closed, and laying its text out in that font
  // loaded the font before the window could show.
  void UseFixedFont();

  QPlainTextEdit* edit_;
  bool fixedFont_ = false;
  mutable std::optional<PaneText> waiting_;
};
