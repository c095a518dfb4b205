#include <gtest/gtest.h>

#include "editor/DrawerGeometry.h"
#include "editor/DrawerListState.h"

namespace {

constexpr int kDrawers = 7;
constexpr int kHeight = 700;
constexpr int kWidth = 163;

TEST(DrawerGeometry, HeadersAboveAndBelowTheOpenDrawer) {
  struct Case {
    int open;
    int tops[kDrawers];
  };
  const Case cases[] = {
      // Drawer 3 open: 0 to 3 at the top, 4 to 6 stacked at the bottom.
      {3, {2, 31, 60, 89, 612, 641, 670}},
      // The first drawer open: every other header at the bottom.
      {0, {2, 525, 554, 583, 612, 641, 670}},
      // The last drawer open: every header at the top.
      {6, {2, 31, 60, 89, 118, 147, 176}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < kDrawers; ++i) {
      EXPECT_EQ(DrawerHeaderTop(i, c.open, kDrawers, kHeight), c.tops[i]) << "open " << c.open << " header " << i;
    }
  }
}

TEST(DrawerGeometry, OpenListFillsTheGap) {
  struct Case {
    int open;
    int height;
    PixelRect list;
  };
  const Case cases[] = {
      {3, kHeight, {2, 117, kWidth - 4, 494}},
      {0, kHeight, {2, 30, kWidth - 4, 494}},
      {6, kHeight, {2, 204, kWidth - 4, 494}},
      // Too short for the headers: the list has no height, never a negative one.
      {3, 150, {2, 117, kWidth - 4, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OpenDrawerListRect(c.open, kDrawers, kWidth, c.height), c.list) << "open " << c.open;
  }
  // The list ends one pixel above the first header stacked below it.
  const PixelRect list = OpenDrawerListRect(3, kDrawers, kWidth, kHeight);
  EXPECT_EQ(list.y + list.height + 1, DrawerHeaderTop(4, 3, kDrawers, kHeight));
}

TEST(DrawerGeometry, HeaderUnderTheMouse) {
  struct Case {
    int y;
    int open;
    int header;
  };
  const Case cases[] = {
      {0, 3, 0},   {5, 3, 0},   {29, 3, 0},  {30, 3, 1},  {100, 3, 3},  // top stack
      {620, 3, 4}, {650, 3, 5}, {699, 3, 6},                            // bottom stack
      {5, 0, 0},   {699, 0, 6}, {530, 0, 1}, {180, 6, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawerHeaderAt(c.y, c.open, kDrawers, kHeight), c.header) << "y " << c.y << " open " << c.open;
  }
  // No drawers: nothing under the mouse.
  EXPECT_EQ(DrawerHeaderAt(10, -1, 0, kHeight), -1);
}

DrawerListState ListOf(int items, int width, int height) {
  DrawerListState state;
  state.SetClientSize(width, height);
  state.SetItemCount(items);
  return state;
}

TEST(DrawerListState, ScrollBarOnlyWhenTheItemsDoNotFit) {
  struct Case {
    int items;
    int height;
    bool bar;
    int itemsWidth;
  };
  const Case cases[] = {
      {3, 234, false, 159}, {3, 233, true, 143}, {0, 0, false, 159}, {17, 494, true, 143}, {6, 494, false, 159},
  };
  for (const Case& c : cases) {
    const DrawerListState state = ListOf(c.items, 159, c.height);
    EXPECT_EQ(state.ScrollBarVisible(), c.bar) << c.items << " items, height " << c.height;
    EXPECT_EQ(state.ItemsWidth(), c.itemsWidth) << c.items << " items, height " << c.height;
  }
  const DrawerListState state = ListOf(17, 159, 494);
  EXPECT_EQ(state.ScrollBarRect(), (PixelRect{143, 0, 16, 494}));
}

TEST(DrawerListState, ScrollStepsStopAtBothEnds) {
  using Action = DrawerListState::ScrollAction;
  DrawerListState state = ListOf(10, 159, 300);  // 780 pixels of items
  ASSERT_EQ(state.ScrollMax(), 481);             // the last item ends at the bottom
  struct Step {
    Action action;
    int thumb;
    int pos;
  };
  const Step steps[] = {
      {Action::LineUp, 0, 0},    {Action::LineDown, 0, 50},  {Action::PageDown, 0, 200}, {Action::PageUp, 0, 50},
      {Action::Thumb, 400, 400}, {Action::PageDown, 0, 481}, {Action::LineDown, 0, 481}, {Action::Thumb, -20, 0},
  };
  for (const Step& s : steps) {
    state.Scroll(s.action, s.thumb);
    EXPECT_EQ(state.ScrollPos(), s.pos);
  }
  state.Scroll(Action::Thumb, 300);
  EXPECT_EQ(state.ItemTop(0), -299);
  EXPECT_EQ(state.ItemTop(4), 13);
  // Growing the list to fit hides the bar and scrolls back to the top.
  state.SetClientSize(159, 780);
  EXPECT_FALSE(state.ScrollBarVisible());
  EXPECT_EQ(state.ScrollPos(), 0);
  // Without a bar, scroll messages do nothing.
  EXPECT_FALSE(state.Scroll(Action::LineDown));
  EXPECT_EQ(state.ScrollPos(), 0);
}

TEST(DrawerListState, ShrinkingTheListClampsThePosition) {
  DrawerListState state = ListOf(10, 159, 300);
  state.Scroll(DrawerListState::ScrollAction::Thumb, 481);
  state.SetItemCount(5);  // 390 pixels: 91 positions left
  EXPECT_EQ(state.ScrollPos(), 91);
}

TEST(DrawerListState, HoverFollowsTheScrolledItems) {
  DrawerListState state = ListOf(10, 159, 300);
  struct Case {
    int scroll;
    int y;
    int hovered;
  };
  const Case cases[] = {{0, 0, 0}, {0, 77, 0}, {0, 78, 1}, {100, 0, 1}, {100, 299, 5}, {481, 298, 9}};
  for (const Case& c : cases) {
    state.Scroll(DrawerListState::ScrollAction::Thumb, c.scroll);
    state.MouseMove(c.y);
    EXPECT_EQ(state.Hovered(), c.hovered) << "scroll " << c.scroll << " y " << c.y;
  }
  // Below the last item nothing is hovered.
  DrawerListState few = ListOf(2, 159, 300);
  few.MouseMove(200);
  EXPECT_EQ(few.Hovered(), -1);
}

TEST(DrawerListState, ImagesAndPressAndRelease) {
  DrawerListState state = ListOf(5, 159, 500);
  EXPECT_EQ(state.PressCandidate(), -1);  // nothing hovered, nothing to press
  state.MouseMove(100);                   // item 1
  EXPECT_EQ(state.ImageOf(1), ICON_HOVER);
  EXPECT_EQ(state.ImageOf(0), ICON_NORMAL);
  ASSERT_EQ(state.PressCandidate(), 1);
  state.BeginPress();
  EXPECT_EQ(state.ImageOf(1), ICON_PRESSED);
  // The hover stays on the pressed item wherever the mouse goes.
  EXPECT_FALSE(state.MouseMove(300));
  EXPECT_EQ(state.ImageOf(1), ICON_PRESSED);
  EXPECT_EQ(state.ImageOf(3), ICON_NORMAL);
  EXPECT_EQ(state.Release(), 1);
  EXPECT_EQ(state.ImageOf(1), ICON_HOVER);
  EXPECT_FALSE(state.Release().has_value());  // no press, nothing to end
}

TEST(DrawerListState, ReleaseAfterThePressedItemWentReportsNothing) {
  struct Case {
    const char* what;
    void (*change)(DrawerListState&);
  };
  const Case cases[] = {
      {"mouse left the list", [](DrawerListState& s) { s.MouseLeave(); }},
      {"items removed", [](DrawerListState& s) { s.SetItemCount(1); }},
  };
  for (const Case& c : cases) {
    DrawerListState state = ListOf(5, 159, 500);
    state.MouseMove(200);  // item 2
    state.BeginPress();
    c.change(state);
    EXPECT_EQ(state.Release(), -1) << c.what;
    EXPECT_FALSE(state.Pressed()) << c.what;
  }
}

}  // namespace
