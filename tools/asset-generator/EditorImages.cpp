// The code editor's toolbar: outline pictograms in darker colours than the
// program frame's, since this toolbar sits on the light window colour.
#include "EditorImages.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>
#include <cstdio>

#include "Pictograms.h"
#include "toolchain/EditToolbar.h"

namespace {

const QColor kFile(176, 112, 0);
const QColor kProgram(21, 101, 192);
const QColor kRun(46, 125, 50);

// A printer: the paper going in at the top, the body, the printed sheet.
void Printer(QPainter& p) {
  // Coordinates are in the 30-unit space that ButtonImage's scale sets up. The paper sits at the
  // top, the body is a rounded rectangle, and the sheet overlaps the body's lower part.
  p.drawRect(QRectF(9, 4, 12, 7));
  p.drawRoundedRect(QRectF(4, 11, 22, 10), 2, 2);
  p.drawRect(QRectF(9, 17, 12, 9));
  p.drawLine(QPointF(12, 21), QPointF(18, 21));
}

// A gear: eight teeth around a ring.
void Gear(QPainter& p) {
  const QPointF centre(15, 15);
  // Eight radial strokes placed every pi/4 radians, each running from radius 8 to 12. Tooth 2, at
  // angle pi/2, runs from (15, 23) to (15, 27), since y grows downwards.
  for (int tooth = 0; tooth < 8; ++tooth) {
    const double angle = tooth * std::numbers::pi / 4;
    const QPointF inner = centre + QPointF(std::cos(angle), std::sin(angle)) * 8;
    const QPointF outer = centre + QPointF(std::cos(angle), std::sin(angle)) * 12;
    p.drawLine(inner, outer);
  }
  p.drawEllipse(centre, 8, 8);
  p.drawEllipse(centre, 3, 3);
}

QImage ButtonImage(const char* word) {
  const int size = kEditToolbarImageSize;
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Maps the 30-unit drawing space onto kEditToolbarImageSize. A 60-pixel image, for example, gets
  // a scale of 2.
  painter.scale(size / 30.0, size / 30.0);
  const QString name = QString::fromUtf8(word);
  // Sets a round-capped 2.4-unit pen with no brush, then calls a plain drawing function. Printer
  // and Gear rely on this pen being set.
  const auto outline = [&](const QColor& colour, void (*draw)(QPainter&)) {
    painter.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    draw(painter);
  };
  // The picture is chosen by the button's word. An unknown word stops the generator through
  // qFatal, so every toolbar button with a non-zero id needs a case here.
  if (name == QStringLiteral("新建")) DrawPictogram(painter, QStringLiteral("page plus"), kFile);
  else if (name == QStringLiteral("打开")) DrawPictogram(painter, QStringLiteral("folder"), kFile);
  else if (name == QStringLiteral("保存")) DrawPictogram(painter, QStringLiteral("disk"), kFile);
  else if (name == QStringLiteral("打印")) outline(kFile, Printer);
  else if (name == QStringLiteral("编辑图形")) DrawPictogram(painter, QStringLiteral("flow"), kProgram);
  else if (name == QStringLiteral("编译")) outline(kRun, Gear);
  else if (name == QStringLiteral("下载")) DrawPictogram(painter, QStringLiteral("download"), kRun);
  else qFatal("no editor toolbar image for %s", word);
  return image;
}

}  // namespace

bool WriteEditorImages(const QString& assets) {
  bool ok = true;
  for (const EditToolbarButton& button : EditToolbar()) {
    // Entries with id 0 get no image.
    if (button.id == 0) continue;
    const QString path = assets + QLatin1Char('/') + QString::fromStdString(EditToolbarImageName(button));
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A failed save is reported on stderr and the loop goes on. Only the result records the
    // failure.
    if (!ButtonImage(button.word).save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      ok = false;
    }
  }
  return ok;
}
