#pragma once

#include <string>
#include <string_view>

// How the earlier release leaves the field window: the project's own field,
// once edited, stays open behind the program frame; any other field is
// closed, after the question whether to keep its changes.

struct LeaveFieldState {
  bool builderShown = false;
  std::string relativePath;  // the field document's path as the project would store it
  std::string linkedPath;    // the project's linked field path
  bool fieldEdited = false;  // set by every field undo snapshot
  bool modified = false;     // the field document's modified flag
};

enum class LeaveFieldAction {
  LeaveBuilder,       // the robot builder page closes, nothing else
  ReturnToProgram,    // the run stops, the program frame comes forward, the field stays open
  Close,              // the field document closes without a question
  AskUnlinkedSave,    // the question about an unlinked field, then close
  AskSaveLinked,      // the usual save question for the project's own field, then close
};

inline constexpr std::string_view kUnlinkedFieldQuestion =
    "场地文件没有关联到当前的工程文件，退出将会释放修改的数据。\r\n\r\n是否保存修改?";
inline constexpr std::string_view kLeaveFieldCaption = "提示";

LeaveFieldAction DecideLeaveField(const LeaveFieldState& state);
