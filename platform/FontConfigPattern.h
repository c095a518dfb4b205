#pragma once

#include <fontconfig/fontconfig.h>

#include <memory>

// A fontconfig pattern owned the C++ way: destroyed with the owner.
struct FontConfigPatternDestroyer {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using FontConfigPattern = std::unique_ptr<FcPattern, FontConfigPatternDestroyer>;
