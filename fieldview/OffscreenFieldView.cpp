/*
 * Sets up the windowless view's pictures at a fixed 96 dots per inch and keeps the core's logical
 * size in step with them.
 */
#include "fieldview/OffscreenFieldView.h"

namespace {

constexpr double kDotsPerInch = 96.0;

}  // namespace

// pictures_ must be sized before InitialUpdate, which takes its logical width and height.
OffscreenFieldView::OffscreenFieldView(const FieldImageSet& images, QSize size, double devicePixelRatio)
    : pictures_(images), core_(*this, clock_, nullptr), size_(size), devicePixelRatio_(devicePixelRatio) {
  pictures_.Resize(size_, devicePixelRatio_, kDotsPerInch);
  core_.InitialUpdate(pictures_.logicalWidth(), pictures_.logicalHeight());
}

void OffscreenFieldView::ViewportChanged() {
  pictures_.Resize(size_, devicePixelRatio_, kDotsPerInch);
  core_.Resize(pictures_.logicalWidth(), pictures_.logicalHeight());
}

void OffscreenFieldView::SetPaneText(int pane, std::string_view text) {
  // Pane numbers outside the seven panes are ignored.
  if (pane >= 0 && pane < static_cast<int>(panes_.size())) panes_[static_cast<std::size_t>(pane)] = text;
}

bool OffscreenFieldView::TakeRunLoop() { return std::exchange(runPosted_, false); }
