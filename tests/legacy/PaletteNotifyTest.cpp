// The earlier release's palette bar: what each of its notifications does
// on the programming view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "legacy/OutBarTable.h"

namespace {

// Records each call as a line of text, so a case can list the expected calls in order.
struct RecordingTarget : PaletteTarget {
  std::vector<std::string> calls;
  void InsertFromPalette(int code) override { calls.push_back("insert " + std::to_string(code)); }
  void DropPaletteItem(int code, bool preview) override {
    calls.push_back((preview ? "preview " : "drop ") + std::to_string(code));
  }
};

TEST(PaletteNotify, NotificationsBecomeInsertionsAndDrags) {
  struct Case {
    const char* name;
    // The bar's index of the item, the folder it sits in, and the notification's kind.
    int notification, index, folder;
    // The value OnPaletteNotify must return: 1 for drag notifications and editing requests, 0 for
    // the rest.
    int answer;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"a click on a sensor", OUTBAR_ITEM_CLICKED, 13, 0, 0, {"insert 0"}},
      {"a click on an output after the lamp", OUTBAR_ITEM_CLICKED, 6, 3, 0, {"insert 10"}},
      {"a click on the last analogue sensor", OUTBAR_ITEM_CLICKED, 9, 2, 0, {"insert 70"}},
      {"a click past a folder's end", OUTBAR_ITEM_CLICKED, 10, 2, 0, {}},
      {"a click on the second program", OUTBAR_ITEM_CLICKED, 1, 6, 0, {"insert 1001"}},
      {"a drag outside the bar", OUTBAR_DRAGGING_OUTSIDE, 2, 4, 1, {"preview 16"}},
      {"a program dragged", OUTBAR_DRAGGING_OUTSIDE, 0, 6, 1, {"preview 1000"}},
      {"released outside the bar", OUTBAR_DRAG_RELEASED, 0, 5, 1, {"drop 18"}},
      {"the end of every drag", OUTBAR_DRAG_RELEASED, -1, 5, 1, {"drop -1"}},
      {"the bar's editing requests", OUTBAR_EDIT_ITEM, 0, 0, 1, {}},
      {"another folder opened", OUTBAR_FOLDER_OPENED, 3, 3, 0, {}},
      {"an unknown notification", 9, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingTarget target;
    // Each case gets a new target, so recorded calls never carry over between cases.
    EXPECT_EQ(OnPaletteNotify(c.notification, c.index, c.folder, target), c.answer);
    EXPECT_EQ(target.calls, c.calls);
  }
}

}  // namespace
