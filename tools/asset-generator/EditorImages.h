#pragma once

#include <QString>

// The code editor's toolbar images, beside the programs in
// assets/EditToolbar/. False when one could not be written.
bool WriteEditorImages(const QString& assets);
