#pragma once

#include <QString>

class QFontMetrics;

// A recent file's menu caption: the path as written, its "&" shown as they
// are rather than taken for mnemonics, and a path wider than the menu can
// sensibly be shortened in the middle, so its start and its file name stay.
QString RecentFileCaption(const QString& path, const QFontMetrics& metrics);
