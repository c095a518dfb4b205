#pragma once

#include "field/Thing.h"

class SimulationEngine;

// A field object dragged during simulation mode, in two or three
// dimensions alike: it moves by (dx, dy), except that a wall which would
// then touch a robot's circle stays where it was. The moved object is
// reported to the engine, whose sensors and collisions then see it where
// it is. False when the object did not move.
bool MoveClearOfRobots(SimulationEngine& engine, CThing& thing, float dx, float dy);
