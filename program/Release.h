#pragma once

// Two releases come from one source tree. The core asks the active release
// where the two differ (sensor slots, variable order, a few texts); each
// executable chooses its release once at start-up.

enum class Release { Current, Earlier };

struct ReleaseProfile {
  Release release;
  const char* windowTitle;  // "CorvanVX15.0.0" / "CorvanVX13.4.0"
  int sensorSlots;          // entries of a sensor layout: 51 / 47
  int generalVariableRow;   // row of "通用变量1" in the variable table: 52 / 48
  int colourVariableRow;    // row of "颜色变量1": 47 / 62
  // The obstacle and ultrasonic sensors see walls with a shape object by
  // its outline (the earlier release knows walls by their own numbers only).
  bool sensorsSeeShapeOutlines;
  // A brightness sensor over no colour band reads the floor's colour (the
  // earlier release reads 0).
  bool brightnessReadsFloor;
  // A click within 1 cm of a Bezier band's last control point adds no
  // point (the earlier release appends every click).
  bool bezierSkipsCloseClicks;
};

const ReleaseProfile& ActiveRelease();
void SetActiveRelease(Release release);

// Switches the active release for the lifetime of the guard (tests).
class ScopedRelease {
 public:
  explicit ScopedRelease(Release release);
  ~ScopedRelease();
  ScopedRelease(const ScopedRelease&) = delete;
  ScopedRelease& operator=(const ScopedRelease&) = delete;

 private:
  Release previous_;
};
