#pragma once

#include "field/Painter.h"
#include "fieldview/RobotBuilderModel.h"

// The robot builder's drawing area: the grid, the robot with its direction,
// the placement circle, the mouse's mark with the values a sensor placed
// there would show, and every ticked or selected sensor. The painter's
// units are the area's pixels with the origin at its top-left corner and
// y up, so a pixel (x, y) of the area is the point (x, -y).
void DrawBuilderPage(Painter& painter, const RobotBuilderModel& builder);
