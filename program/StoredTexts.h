#pragma once

#include <cstddef>

// A built-in text as the program stores it: every byte complemented.
struct StoredText {
  const unsigned char* bytes;
  std::size_t size;
};

// The tool-chain texts (generated from resources/toolchain at build time).
extern const StoredText kStoredMakefileM16;
extern const StoredText kStoredMakefileM64;
extern const StoredText kStoredLibraryM16;
extern const StoredText kStoredLibraryM64;
extern const StoredText kStoredLibraryHeader;
