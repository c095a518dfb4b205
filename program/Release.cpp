/*
 * Holds the two fixed release profiles and a pointer to the active one, which starts at the
 * current release. ScopedRelease records the active release when built and restores it when
 * destroyed.
 */
#include "program/Release.h"

namespace {

constexpr ReleaseProfile kCurrent{Release::Current, "CorvanVX15.0.0", 51, 52, 47, true, true, true};
constexpr ReleaseProfile kEarlier{Release::Earlier, "CorvanVX13.4.0", 47, 48, 62, false, false, false};

const ReleaseProfile* g_active = &kCurrent;

}  // namespace

const ReleaseProfile& ActiveRelease() { return *g_active; }

void SetActiveRelease(Release release) {
  // Any value other than Current selects the earlier profile.
  g_active = release == Release::Current ? &kCurrent : &kEarlier;
}

ScopedRelease::ScopedRelease(Release release) : previous_(ActiveRelease().release) {
  SetActiveRelease(release);
}

ScopedRelease::~ScopedRelease() { SetActiveRelease(previous_); }
