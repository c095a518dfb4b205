#pragma once

#include <span>

// The status-bar prompt and the tool tip of each command ("prompt\ntip" in
// the program's string table).
struct CommandText {
  int id;
  const char* prompt;
  const char* tip;
};

std::span<const CommandText> CommandTexts();
