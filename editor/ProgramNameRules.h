#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "program/ProgramList.h"

// What the naming dialogs check when OK is pressed: the name of a new
// sub-program, of a renamed sub-program, and of a module or map template.
// Each refusal keeps its dialog open.

struct NameRefusal {
  std::string text;
  std::string caption;       // empty: the application's title
  bool information = false;  // the box shows the information icon
};

// A new sub-program, new or imported: at most 8 bytes once stored as GBK
// (the edit box's limit), not empty, no "主程序" in it, no program of that
// name yet, and in import mode a program read from a file.
inline constexpr std::size_t kMaxSubProgramNameBytes = 8;
std::optional<NameRefusal> NewSubProgramRefusal(std::string_view name, const ProgramList& programs, bool importMode,
                                                bool imported);

// A renamed sub-program: not empty, no "主程序", and when it changes, no
// other program of that name.
std::optional<NameRefusal> RenameRefusal(std::string_view name, std::string_view oldName, const ProgramList& programs);

// The template-name dialog takes the name without the blanks at its ends.
std::string TrimBlanks(std::string_view text);

// A template name (already trimmed): not empty, below 65 bytes as GBK when
// `limitLength` (the earlier release has no limit), no "主程序" in it, and
// usable as a file title, since it becomes one.
inline constexpr std::size_t kMaxTemplateNameBytes = 64;
std::optional<NameRefusal> TemplateNameRefusal(std::string_view name, bool limitLength);

// A name that can stand as a file's title in a folder of ours without
// leading anywhere else: not empty, no "/" or "\\", no "..", no control
// character, and not starting with ".".
bool IsSafeFileTitle(std::string_view name);
