// Leaving the field window in the earlier release: which fields stay open,
// which close, and which ask first.
#include <gtest/gtest.h>

#include "legacy/LeaveField.h"

namespace {

TEST(LeaveField, ActionByFieldAndState) {
  struct Case {
    const char* name;
    LeaveFieldState state;
    LeaveFieldAction action;
  };
  const Case cases[] = {
      {"the builder page is left first", {true, "a.map", "a.map", true, true}, LeaveFieldAction::LeaveBuilder},
      {"the edited linked field stays open", {false, "maps/A.MAP", "maps\\a.map", true, true},
       LeaveFieldAction::ReturnToProgram},
      {"an unedited linked field closes unasked", {false, "a.map", "a.map", false, false}, LeaveFieldAction::Close},
      // Changes that took no undo snapshot are not dropped unasked.
      {"an unedited but modified linked field asks", {false, "a.map", "a.map", false, true},
       LeaveFieldAction::AskSaveLinked},
      {"an untitled modified field asks", {false, "", "", true, true}, LeaveFieldAction::AskUnlinkedSave},
      {"an untitled unmodified field closes", {false, "", "", true, false}, LeaveFieldAction::Close},
      {"another modified field asks", {false, "b.map", "a.map", true, true}, LeaveFieldAction::AskUnlinkedSave},
      {"another unmodified field closes", {false, "b.map", "a.map", true, false}, LeaveFieldAction::Close},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecideLeaveField(c.state), c.action);
  }
}

}  // namespace
