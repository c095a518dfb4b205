#pragma once

#include <QColor>
#include <QString>

class QPainter;

// The pictogram of one block kind (or of a program item), by the word of
// its image name ("红外避障", "主程序"), drawn in ink on a tile of the paper
// colour inside the 24 by 24 box at the painter's origin; the caller scales.
// Returns false for a word without a pictogram.
bool DrawKindPictogram(QPainter& painter, const QString& stem, const QColor& ink, const QColor& paper);
