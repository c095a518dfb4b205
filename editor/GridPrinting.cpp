#include "editor/GridPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QTemporaryFile>
#include <algorithm>
#include <functional>

#include "editor/GridPages.h"
#include "editor/GridPainter.h"
#include "editor/GridPrintFont.h"
#include "platform/PrintDialogs.h"
#include "document/VendrelDoc.h"
#include "program/FileBytes.h"

namespace {

// A page that mixes pixels (every block's description, the selection) goes
// to paper as an image; past this resolution it only grows, it does not
// look any sharper.
constexpr double kRasterDpi = 300;
constexpr double kScreenDpi = 96;

QString DocumentName(const CVendrelDoc& doc) {
  const QString path = QString::fromStdString(doc.GetPathName());
  return path.isEmpty() ? QStringLiteral("无标题") : QFileInfo(path).fileName();
}

// One page: the area of the picture drawn at the page's top left, `scale`
// printer pixels per logical pixel; lines, boxes and texts go to the
// printer as they are, unless the page needs a picture of pixels.
void DrawPage(QPainter& painter, const GridDrawing& drawing, const GridRect& area, double scale, double rasterScale) {
  const QRectF page(0, 0, double(area.Width()) * scale, double(area.Height()) * scale);
  if (drawing.MixesPixels(area)) {
    painter.drawImage(page, RenderGridArea(drawing, area, rasterScale));
    return;
  }
  painter.save();
  painter.setClipRect(page);
  painter.fillRect(page, QColor(kGridBackground.red, kGridBackground.green, kGridBackground.blue));
  painter.scale(scale, scale);
  QtGridCanvas canvas(painter, GridPictures::Loaded(), GridPrintFamily());
  drawing.Draw(area, canvas);
  painter.restore();
}

// The progress of a print in the window: shown once a print has taken
// half a second, with a button that cancels it.
class PrintProgressWindow {
 public:
  explicit PrintProgressWindow(QWidget* parent) : dialog_(parent) {
    dialog_.setWindowTitle(QStringLiteral("打印"));
    dialog_.setCancelButtonText(QStringLiteral("取消"));
    dialog_.setWindowModality(Qt::ApplicationModal);
    dialog_.setMinimumDuration(500);
    dialog_.setAutoClose(true);
  }
  // Modal, so each step lets the window repaint and take the cancel click.
  bool operator()(int page, int pages) {
    dialog_.setMaximum(pages);
    dialog_.setLabelText(QStringLiteral("正在打印第 %1 页，共 %2 页").arg(std::min(page + 1, pages)).arg(pages));
    dialog_.setValue(page);
    return !dialog_.wasCanceled();
  }

 private:
  QProgressDialog dialog_;
};

// Every page into the printer; false when it cannot be used or the print
// was cancelled (the job is then abandoned).
bool DrawPages(QPrinter& printer, const GridScene& scene, const GridPrintProgress& progress) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const GridDrawing drawing(scene);
  const GridGeometry& geometry = drawing.Geometry();
  const double dpi = printer.resolution();
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const GridPages pages =
      PaginateGrid(geometry.Picture(), geometry.RowHeight(), page.width(), page.height(), dpi / kScreenDpi);
  const double rasterScale = pages.scale * std::min(1.0, kRasterDpi / dpi);
  const int count = static_cast<int>(pages.areas.size());
  for (int i = 0; i < count; ++i) {
    if (progress && !progress(i, count)) {
      printer.abort();
      painter.end();
      return false;
    }
    if (i > 0) printer.newPage();
    DrawPage(painter, drawing, pages.areas[static_cast<std::size_t>(i)], pages.scale, rasterScale);
  }
  if (progress) progress(count, count);
  return painter.end();
}

}  // namespace

bool PrintGridPages(QPrinter& printer, const GridScene& scene, const GridPrintProgress& progress) {
  const QString target = printer.outputFileName();
  if (target.isEmpty()) return DrawPages(printer, scene, progress);
  // A print into a file goes into a private file first and replaces the
  // file only once every page is there: a cancelled or failed print leaves
  // the folder as it was.
  QTemporaryFile pages(QDir::tempPath() + QStringLiteral("/corvan-print-XXXXXX"));
  if (!pages.open()) return false;
  pages.close();
  printer.setOutputFileName(pages.fileName());
  const bool printed = DrawPages(printer, scene, progress);
  printer.setOutputFileName(target);
  if (!printed) return false;
  const std::optional<Bytes> bytes = ReadFileBytes(QFile::encodeName(pages.fileName()).toStdString());
  return bytes && SaveDocumentFile(QFile::encodeName(target).toStdString(), *bytes);
}

bool PrintGrid(const CVendrelDoc& doc, const GridViewState& view, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(DocumentName(doc));
  if (!PrintDialogs().ChoosePrinter(printer, parent)) return false;
  PrintProgressWindow progress(parent);
  return PrintGridPages(printer, GridSceneOf(doc, view), std::ref(progress));
}

void PreviewGrid(const CVendrelDoc& doc, const GridViewState& view, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(DocumentName(doc));
  const GridScene scene = GridSceneOf(doc, view);
  PrintDialogs().Preview(
      printer,
      [&scene, parent](QPrinter& target) {
        PrintProgressWindow progress(parent);
        PrintGridPages(target, scene, std::ref(progress));
      },
      parent);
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
  return PrintGridPages(printer, scene) && QFileInfo(path).size() > 0;
}

bool PrintGridToPdf(const CVendrelDoc& doc, const GridViewState& view, const QString& path) {
  return PrintGridToPdf(GridSceneOf(doc, view), path);
}
