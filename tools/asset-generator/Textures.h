#pragma once

#include <QString>

// Writes the pictures of the three-dimensional view into `folder`: the
// wall, press, body, light-gate and car pictures, the torch and the smoke
// cloud. False when any file could not be written.
bool WriteSceneTextures(const QString& folder);
