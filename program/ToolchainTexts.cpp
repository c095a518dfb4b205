/*
 * Produces the tool-chain file texts for a controller model by complementing each stored byte
 * back. Model 2 selects the M64 makefile and library, and every other value the M16 ones.
 */
#include "program/ToolchainTexts.h"

namespace {

bool IsM64(int model) { return model == 2; }

}  // namespace

std::string Uncomplemented(const StoredText& stored) {
  std::string text(stored.size, '\0');
  // ~ promotes the byte to int; the cast back to char keeps its low eight bits, which are the
  // complement.
  for (std::size_t i = 0; i < stored.size; ++i) text[i] = static_cast<char>(~stored.bytes[i]);
  return text;
}

std::string MakefileText(int model) {
  return Uncomplemented(IsM64(model) ? kStoredMakefileM64 : kStoredMakefileM16);
}

std::string LibrarySourceText(int model) {
  return Uncomplemented(IsM64(model) ? kStoredLibraryM64 : kStoredLibraryM16);
}

std::string LibraryHeaderText() { return Uncomplemented(kStoredLibraryHeader); }

std::string_view ModelDefineLine(int model) {
  switch (model) {
    case 0: return "#define DEV_SELECT_5PORT \r\n ";
    case 1: return "#define DEV_SELECT_8PORT \r\n ";
    // Any model other than 0 or 1 takes this line.
    default: return "#define DEV_SELECT_8PORT_M64 \r\n ";
  }
}
