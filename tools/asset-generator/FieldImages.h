#pragma once

#include <QString>

// Draws the field's icons and the robot's top view into the assets folder.
bool WriteFieldImages(const QString& assets);
