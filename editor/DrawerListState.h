#pragma once

#include <optional>

#include "editor/DrawerGeometry.h"
#include "editor/PaletteTables.h"

// The scrolling and mouse state of one palette drawer's item list, without
// the window: items 78 pixels high, each a 48 by 48 icon over its caption;
// a vertical scroll bar only when the items do not fit; the hovered item,
// which stops following the mouse while the button is held on it.
class DrawerListState {
 public:
  static constexpr int kItemHeight = 78;
  static constexpr int kIconSize = 48;
  static constexpr int kCaptionTop = 50;
  static constexpr int kScrollBarWidth = 16;
  static constexpr int kLineStep = 50;
  static constexpr int kPageStep = 150;
  // The item reported as the previous one when a press is asked for; no
  // press ever changes it.
  static constexpr int kPreviousItem = -1;

  enum class ScrollAction { LineUp, LineDown, PageUp, PageDown, Thumb };

  // Both re-run the scroll-bar rule.
  void SetClientSize(int width, int height);
  void SetItemCount(int count);

  int ItemCount() const { return count_; }
  int ClientWidth() const { return width_; }
  int ClientHeight() const { return height_; }

  bool ScrollBarVisible() const { return barVisible_; }
  PixelRect ScrollBarRect() const;
  int ScrollPos() const { return pos_; }
  // Positions run from 0 to ScrollMax(): the last item ends at the bottom.
  int ScrollMax() const;
  // Scroll messages act only while the bar is shown. True when the view moved.
  bool Scroll(ScrollAction action, int thumbPos = 0);

  int ItemTop(int item) const { return 1 - pos_ + kItemHeight * item; }
  // Items end before the scroll bar while it is shown.
  int ItemsWidth() const { return barVisible_ ? width_ - kScrollBarWidth : width_; }
  PixelRect IconRect(int item) const;
  PixelRect CaptionRect(int item) const;

  int Hovered() const { return hovered_; }
  bool Pressed() const { return pressed_; }
  // Which image an item shows now.
  IconState ImageOf(int item) const;

  // Each returns true when the list must be repainted.
  bool MouseMove(int y);
  bool MouseLeave();
  // The item a left press would press, or -1: the hovered item unless it is
  // the previous one. The owner asks its listener, then calls BeginPress.
  int PressCandidate() const;
  void BeginPress();
  // Ends a press. Empty when no press was on; otherwise the item to report
  // as clicked, or -1 when the pressed item is gone (the mouse left the
  // list or the items changed under it), which reports nothing.
  std::optional<int> Release();

 private:
  void UpdateScrollBar();

  int width_ = 0;
  int height_ = 0;
  int count_ = 0;
  bool barVisible_ = false;
  int pos_ = 0;
  int hovered_ = -1;
  bool pressed_ = false;
};
