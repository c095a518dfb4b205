#include "editor/GridPrinting.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "editor/GridPages.h"
#include "editor/GridPainter.h"
#include "platform/PrintDialogs.h"
#include "document/VendrelDoc.h"

namespace {

// The picture goes to paper as an image, since the descriptions and the
// selection are raster operations on it; past this resolution it only
// grows, it does not look any sharper.
constexpr double kRasterDpi = 300;
constexpr double kScreenDpi = 96;

QString DocumentName(const CVendrelDoc& doc) {
  const QString path = QString::fromStdString(doc.GetPathName());
  return path.isEmpty() ? QStringLiteral("无标题") : QFileInfo(path).fileName();
}

}  // namespace

void PrintGridPages(QPrinter& printer, const GridScene& scene) {
  QPainter painter;
  if (!painter.begin(&printer)) return;
  const GridGeometry geometry(scene.group, scene.zoom);
  const double dpi = printer.resolution();
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const GridPages pages =
      PaginateGrid(geometry.Picture(), geometry.RowHeight(), page.width(), page.height(), dpi / kScreenDpi);
  const double rasterScale = pages.scale * std::min(1.0, kRasterDpi / dpi);
  for (std::size_t i = 0; i < pages.areas.size(); ++i) {
    if (i > 0) printer.newPage();
    const GridRect& area = pages.areas[i];
    const QImage image = RenderGridArea(scene, area, rasterScale);
    painter.drawImage(QRectF(0, 0, double(area.Width()) * pages.scale, double(area.Height()) * pages.scale), image);
  }
  painter.end();
}

bool PrintGrid(const CVendrelDoc& doc, const GridViewState& view, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(DocumentName(doc));
  if (!PrintDialogs().ChoosePrinter(printer, parent)) return false;
  PrintGridPages(printer, GridSceneOf(doc, view));
  return true;
}

void PreviewGrid(const CVendrelDoc& doc, const GridViewState& view, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(DocumentName(doc));
  const GridScene scene = GridSceneOf(doc, view);
  PrintDialogs().Preview(printer, [&scene](QPrinter& target) { PrintGridPages(target, scene); }, parent);
}

QPageLayout GridPdfPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                     QPageLayout::Millimeter);
}

bool PrintGridToPdf(const GridScene& scene, const QString& path) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageLayout(GridPdfPageLayout());
  PrintGridPages(printer, scene);
  return QFileInfo(path).size() > 0;
}

bool PrintGridToPdf(const CVendrelDoc& doc, const GridViewState& view, const QString& path) {
  return PrintGridToPdf(GridSceneOf(doc, view), path);
}
