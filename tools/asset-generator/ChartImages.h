#pragma once

#include <QString>

// Draws the flow chart's pictures (box backgrounds, yes and no labels, the
// "+" marker, the start and end icons, every kind's type icon) and the
// palette's icons in their three states into the assets folder.
bool WriteChartImages(const QString& assets);
