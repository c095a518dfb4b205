#pragma once

#include <QImage>
#include <QString>

// Writes an opaque image as an 8-bit RGB PNG whose rows are stored without
// a filter, at the strongest compression, with the image's resolution as
// Qt's writer gives it. Qt's writer lets the PNG library pick a filter for
// each row (Paeth for most rows of a toolbar bitmap), and undoing those
// filters is most of what reading such a picture costs; the unfiltered
// rows of a flat-coloured bitmap compress smaller as well. The pixels read
// back are the same. False when the image has transparency or the file
// could not be written.
bool WriteUnfilteredPng(const QImage& image, const QString& path);
