#pragma once

#include <string>
#include <string_view>

#include "program/StoredTexts.h"

// The files that the compile-and-download build writes next to main.c, for
// a controller model (0 and 1: ATmega16 boards, 2: the ATmega64 board).
// The texts are stored complemented and complemented back here.

std::string MakefileText(int model);
std::string LibrarySourceText(int model);
std::string LibraryHeaderText();  // the same for every model

// The line that library.h starts with, trailing blanks included.
std::string_view ModelDefineLine(int model);

// The stored text with its bytes complemented back.
std::string Uncomplemented(const StoredText& stored);
