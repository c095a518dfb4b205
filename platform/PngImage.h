#pragma once

#include <QImage>
#include <QString>

// Reads one of the program's own PNG images (a null image when the file is
// missing or unreadable). The format is named, not guessed: guessing makes
// Qt load every image-format plugin there is, with the libraries each one
// needs, at the first image the program reads.
QImage ReadPngImage(const QString& path);

// The size in the header of one of the program's own PNG images, without
// reading its pixels; invalid when the file is missing or no PNG.
QSize ReadPngSize(const QString& path);
