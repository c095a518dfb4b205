#pragma once

#include <QString>

// The printed grid's box pictures, kind icons and insertion marks, beside
// the programs in assets/grid/. False when one could not be written.
bool WriteGridImages(const QString& assets);
