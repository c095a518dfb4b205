#pragma once

#include <QString>

// Draws the two 48 by 48 pictures of the template chooser's lists: a module
// template (a small flow of blocks) and a map template (a field with a path).
bool WriteTemplateImages(const QString& assets);
