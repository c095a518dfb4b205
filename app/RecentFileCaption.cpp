#include "app/RecentFileCaption.h"

#include <QFontMetrics>

namespace {

// About sixty characters of the menu's font.
constexpr int kCaptionCharacters = 60;

}  // namespace

QString RecentFileCaption(const QString& path, const QFontMetrics& metrics) {
  QString caption = metrics.elidedText(path, Qt::ElideMiddle, kCaptionCharacters * metrics.averageCharWidth());
  caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return caption;
}
