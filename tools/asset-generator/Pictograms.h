#pragma once

#include <QColor>
#include <QString>

class QPainter;

// Draws one pictogram from its recipe: primitives separated by spaces,
// each drawn in a 30 by 30 box ("page plus", "text:主", "lens minus").
void DrawPictogram(QPainter& painter, const QString& recipe, const QColor& colour);
