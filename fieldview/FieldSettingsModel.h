#pragma once

#include <array>

#include "fieldview/FieldViewCore.h"
#include "fieldview/ObstacleDefaults.h"
#include "fieldview/SettingsDialogModels.h"

// The field view's settings that are not field objects: the obstacle
// sensors (kept in "defaultred.def"), the robots' start headings, the
// field and pen colours, the colour-recognition and light sensor counts,
// the pen trails and the track flag. The values live in the view's logic
// (its look and its engine's world); this is how the commands read and
// change them.
class FieldSettingsModel {
 public:
  explicit FieldSettingsModel(FieldViewCore& core) : core_(core) {}

  // The obstacle settings kept from the last session, or the defaults.
  void ReadObstacleFile();
  ObstacleSettings obstacles() const;
  // The dialog's OK: the view takes the values and writes the file.
  void SetObstacles(const ObstacleSettings& settings);

  std::array<float, kMaxMainPrograms> StartDegrees() const;
  void SetStartDegrees(const std::array<float, kMaxMainPrograms>& degrees);

  SceneColours colours() const;
  // The field is redrawn without the pen trails and shown.
  void SetColours(const SceneColours& colours);

  int colourSensors = 2;
  int lightSensors = 2;
  int showTrack = 0;
  void ToggleTrack() { showTrack = showTrack == 0 ? 1 : 0; }

  // Every robot's pen trails go; the field is shown again.
  void ClearTrails();
  // The field is shown again with the pen trails that editing leaves out.
  void ShowTrails();

 private:
  void Present();

  FieldViewCore& core_;
};
