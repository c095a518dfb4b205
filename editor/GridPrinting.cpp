#include "editor/GridPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QProgressDialog>
#include <QTemporaryFile>
#include <algorithm>
#include <functional>

#include "editor/GridPages.h"
#include "editor/GridPainter.h"
#include "editor/GridPrintFont.h"
#include "platform/PrintModule.h"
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

// Every page into the print; false when it cannot be used or the print
// was cancelled (the job is then abandoned).
bool DrawPages(PrintJob& job, const GridScene& scene, const GridPrintProgress& progress) {
  QPainter painter;
  if (!painter.begin(&job.Pages())) return false;
  const GridDrawing drawing(scene);
  const GridGeometry& geometry = drawing.Geometry();
  const double dpi = job.Resolution();
  const QRect page = job.Pages().pageLayout().paintRectPixels(job.Resolution());
  const GridPages pages =
      PaginateGrid(geometry.Picture(), geometry.RowHeight(), page.width(), page.height(), dpi / kScreenDpi);
  const double rasterScale = pages.scale * std::min(1.0, kRasterDpi / dpi);
  const int count = static_cast<int>(pages.areas.size());
  for (int i = 0; i < count; ++i) {
    if (progress && !progress(i, count)) {
      job.Abort();
      painter.end();
      return false;
    }
    if (i > 0) job.Pages().newPage();
    DrawPage(painter, drawing, pages.areas[static_cast<std::size_t>(i)], pages.scale, rasterScale);
  }
  if (progress) progress(count, count);
  return painter.end();
}

}  // namespace

bool PrintGridPages(PrintJob& job, const GridScene& scene, const GridPrintProgress& progress) {
  const QString target = job.OutputFile();
  if (target.isEmpty()) return DrawPages(job, scene, progress);
  // A print into a file goes into a private file first and replaces the
  // file only once every page is there: a cancelled or failed print leaves
  // the folder as it was.
  QTemporaryFile pages(QDir::tempPath() + QStringLiteral("/corvan-print-XXXXXX"));
  if (!pages.open()) return false;
  pages.close();
  job.SetOutputFile(pages.fileName());
  const bool printed = DrawPages(job, scene, progress);
  job.SetOutputFile(target);
  if (!printed) return false;
  const std::optional<Bytes> bytes = ReadFileBytes(QFile::encodeName(pages.fileName()).toStdString());
  return bytes && SaveDocumentFile(QFile::encodeName(target).toStdString(), *bytes);
}

bool PrintGrid(const CVendrelDoc& doc, const GridViewState& view, QWidget* parent) {
  return Printing().Print(
      DocumentName(doc),
      [&doc, &view, parent](PrintJob& job) {
        PrintProgressWindow progress(parent);
        return PrintGridPages(job, GridSceneOf(doc, view), std::ref(progress));
      },
      parent);
}

void PreviewGrid(const CVendrelDoc& doc, const GridViewState& view, QWidget* parent) {
  const GridScene scene = GridSceneOf(doc, view);
  Printing().Preview(
      DocumentName(doc),
      [&scene, parent](PrintJob& job) {
        PrintProgressWindow progress(parent);
        return PrintGridPages(job, scene, std::ref(progress));
      },
      parent);
}

QPageLayout GridPdfPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                     QPageLayout::Millimeter);
}

bool PrintGridToPdf(const GridScene& scene, const QString& path) {
  return Printing().PrintToPdf(path, GridPdfPageLayout(), [&scene](PrintJob& job) { return PrintGridPages(job, scene); }) &&
         QFileInfo(path).size() > 0;
}

bool PrintGridToPdf(const CVendrelDoc& doc, const GridViewState& view, const QString& path) {
  return PrintGridToPdf(GridSceneOf(doc, view), path);
}
