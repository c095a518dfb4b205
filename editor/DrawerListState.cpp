/*
 * Keeps the list's size, item count, scroll position and mouse state as plain numbers. Every size
 * or count change reruns UpdateScrollBar, which decides whether the bar shows and clamps the
 * position. ItemTop maps items to pixels, and MouseMove maps pixels back to items. A press runs
 * PressCandidate, then BeginPress, then Release.
 */
#include "editor/DrawerListState.h"

#include <algorithm>

void DrawerListState::SetClientSize(int width, int height) {
  width_ = width;
  height_ = height;
  UpdateScrollBar();
}

void DrawerListState::SetItemCount(int count) {
  count_ = std::max(0, count);
  UpdateScrollBar();
}

void DrawerListState::UpdateScrollBar() {
  // For example, 5 items need 390 pixels: at a height of 390 there is no bar and the position
  // resets to 0, while at 300 the bar shows and ScrollMax is 91.
  if (height_ >= count_ * kItemHeight) {
    pos_ = 0;
    barVisible_ = false;
    return;
  }
  barVisible_ = true;
  pos_ = std::clamp(pos_, 0, ScrollMax());
}

PixelRect DrawerListState::ScrollBarRect() const { return {width_ - kScrollBarWidth, 0, kScrollBarWidth, height_}; }

// The +1 matches ItemTop's one-pixel offset: at position 91, item 4's top is 1 - 91 + 312 = 222,
// so it ends at 300.
int DrawerListState::ScrollMax() const { return std::max(0, count_ * kItemHeight - height_ + 1); }

bool DrawerListState::Scroll(ScrollAction action, int thumbPos) {
  if (!barVisible_) return false;
  int target = pos_;
  switch (action) {
    case ScrollAction::LineUp:
      target -= kLineStep;
      break;
    case ScrollAction::LineDown:
      target += kLineStep;
      break;
    case ScrollAction::PageUp:
      target -= kPageStep;
      break;
    case ScrollAction::PageDown:
      target += kPageStep;
      break;
    case ScrollAction::Thumb:
      target = thumbPos;
      break;
  }
  // For example, LineDown from 80 with a maximum of 91 clamps to 91; a second LineDown finds no
  // change and returns false.
  target = std::clamp(target, 0, ScrollMax());
  if (target == pos_) return false;
  pos_ = target;
  return true;
}

PixelRect DrawerListState::IconRect(int item) const {
  return {(ItemsWidth() - kIconSize) / 2, ItemTop(item), kIconSize, kIconSize};
}

PixelRect DrawerListState::CaptionRect(int item) const {
  return {0, ItemTop(item) + kCaptionTop, ItemsWidth(), kItemHeight - kCaptionTop};
}

IconState DrawerListState::ImageOf(int item) const {
  if (item != hovered_) return ICON_NORMAL;
  return pressed_ ? ICON_PRESSED : ICON_HOVER;
}

bool DrawerListState::MouseMove(int y) {
  if (pressed_) return false;
  const int offset = y + pos_;
  // For example, y 100 at position 50 gives offset 150, which is item 1; a negative offset or a
  // row past the last item gives -1.
  const int item = offset >= 0 && offset / kItemHeight < count_ ? offset / kItemHeight : -1;
  if (item == hovered_) return false;
  hovered_ = item;
  return true;
}

bool DrawerListState::MouseLeave() {
  hovered_ = -1;
  return true;
}

int DrawerListState::PressCandidate() const { return hovered_ == kPreviousItem ? -1 : hovered_; }

void DrawerListState::BeginPress() {
  // Without a hovered item no press starts.
  if (hovered_ != -1) pressed_ = true;
}

std::optional<int> DrawerListState::Release() {
  if (!pressed_) return std::nullopt;
  pressed_ = false;
  // The pressed flag is cleared before the result is built, so a second Release returns empty.
  return hovered_ >= 0 && hovered_ < count_ ? hovered_ : -1;
}
