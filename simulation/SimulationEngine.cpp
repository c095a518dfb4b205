#include "simulation/SimulationEngine.h"
