// The printed grid on paper: corvan-render's print of a program with every
// kind rasterised with pdftoppm and probed where each box must stand; the
// print and preview commands through a scripted print service; an empty
// group. Probes read the colour that each box's own picture has at the
// probed point.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "ScriptedPrinting.h"
#include "editor/GridImages.h"
#include "editor/GridPages.h"
#include "editor/GridPainter.h"
#include "editor/GridPrinting.h"
#include "editor/GridPrintFont.h"
#include "program/BlockGraph.h"
#include "program/FileBytes.h"
#include "platform/PrintModule.h"
#include "program/ProgramFile.h"
#include "tests/program/EveryKindProgram.h"
#include "tests/program/LargeProgram.h"

namespace {

constexpr int kRasterDpi = 100;  // pdftoppm's resolution

// The every-kind program with its do loop closed by a do end.
std::vector<BlockList> EveryKindWithDoEnd() {
  std::vector<BlockList> programs = ProgramUsingEveryKind();
  BlockList& main = programs.front();
  for (std::size_t i = 0; i < main.size(); ++i) {
    if (main[i]->m_nKind == BLOCK_DO) main[ClosingIndex(main, i)]->m_nKind = BLOCK_DO_END;
  }
  return programs;
}

bool Near(QColor a, QColor b, int tolerance = 28) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Where the PDF's pages put the grid: the printer's resolution, the page
// layout and the pagination the print uses.
struct PaperMap {
  double printerDpi;
  QRect paint;  // printer pixels
  GridPages pages;

  explicit PaperMap(const GridScene& scene) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(GridPdfPageLayout());
    printerDpi = printer.resolution();
    paint = printer.pageLayout().paintRectPixels(printer.resolution());
    const GridGeometry geometry(scene.group, scene.zoom);
    pages = PaginateGrid(geometry.Picture(), geometry.RowHeight(), paint.width(), paint.height(), printerDpi / 96);
  }
  // The page holding a logical point, and its pixel there at kRasterDpi.
  std::pair<std::size_t, QPoint> Pixel(GridPoint p) const {
    for (std::size_t i = 0; i < pages.areas.size(); ++i) {
      const GridRect& area = pages.areas[i];
      if (p.y < area.top || p.y >= area.bottom) continue;
      const double toRaster = kRasterDpi / printerDpi;
      const double x = (paint.left() + double(p.x - area.left) * pages.scale) * toRaster;
      const double y = (paint.top() + double(p.y - area.top) * pages.scale) * toRaster;
      return {i, QPoint(int(x), int(y))};
    }
    return {pages.areas.size(), {}};
  }
};

// The texts of the boxes a drawing draws, in order.
class BoxTexts : public GridCanvas {
 public:
  void Lines(std::span<const GridPoint>) override {}
  void ArrowHead(std::span<const GridPoint, 3>) override {}
  void Box(const GridBox& box) override { texts << QString::fromStdString(box.text); }
  void InsertionMark(InsertMode, GridPoint) override {}
  GridTextSize TextExtent(std::string_view) override { return {0, 0}; }
  void Bubble(const GridBubble&) override {}
  void Invert(const GridRect&) override {}
  QStringList texts;
};

}  // namespace

class GridPrintTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> files_;

  static const QImage& BoxPicture(GridBoxShape shape) { return GridPictures::Loaded().Box(shape); }

  // The PDF's pages (or only page `only`, from 1) as images, in order;
  // empty without pdftoppm.
  QList<QImage> Rasterise(const QString& pdf, int only = 0) {
    const QString prefix = files_->filePath("page");
    for (const QString& old : QDir(files_->path()).entryList({"page-*.png"}, QDir::Files)) QFile::remove(files_->filePath(old));
    QStringList arguments{"-png", "-r", QString::number(kRasterDpi)};
    if (only > 0) arguments << "-f" << QString::number(only) << "-l" << QString::number(only);
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), arguments << pdf << prefix);
    if (!pdftoppm.waitForFinished(60'000) || pdftoppm.exitCode() != 0) return {};
    QList<QImage> pages;
    const QStringList names = QDir(files_->path()).entryList({"page-*.png"}, QDir::Files, QDir::Name);
    for (const QString& name : names) pages << QImage(files_->filePath(name));
    return pages;
  }

 private slots:
  void init() {
    files_ = std::make_unique<QTemporaryDir>();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) QSKIP("pdftoppm is not installed");
  }

  void printedProgramShowsEveryBox() {
    const QString rbt = files_->filePath("every.rbt");
    ProgramList list = MakeProgramList(EveryKindWithDoEnd());
    QVERIFY(ReplaceFileContents(rbt.toStdString(), WriteProgramFile(list, "")));
    const QString pdf = files_->filePath("every.pdf");
    QProcess render;
    render.start(QCoreApplication::applicationDirPath() + "/corvan-render", {"print", rbt, pdf});
    QVERIFY(render.waitForFinished(120'000));
    QCOMPARE(render.exitCode(), 0);
    const QList<QImage> pages = Rasterise(pdf);

    // The same document as the tool opens it: the main group, the first
    // main program current.
    HeadlessProgramHost host;
    CVendrelDoc doc(host);
    QVERIFY(doc.OpenProgramFile(rbt.toStdString()));
    const GridScene scene = GridSceneOf(doc, {});
    const PaperMap paper(scene);
    QVERIFY2(pages.size() > 1, "a long program goes on several pages");
    QCOMPARE(qsizetype(paper.pages.areas.size()), pages.size());

    const GridGeometry geometry(scene.group, scene.zoom);
    const GridPictures& pictures = GridPictures::Loaded();
    int probed = 0;
    for (std::size_t p = 0; p < geometry.ProgramCount(); ++p) {
      for (const auto& block : geometry.Program(p)) {
        const std::int32_t kind = block->m_nKind;
        // Joins, loop ends and placeholders have no box; a do loop shows
        // its box in the do end's row.
        if (kind == BLOCK_JOIN || kind == BLOCK_LOOP_END || kind == BLOCK_EMPTY || kind == BLOCK_DO) continue;
        const GridRect box = geometry.CellRect(p, *block);
        // Near the top of the box, above its text and its icon.
        const GridPoint probe{box.left + box.Width() / 2, box.top + 6};
        const QImage& picture = pictures.Box(BoxShapeOf(kind));
        const QColor expected = picture.pixelColor(picture.width() / 2, 6 * kGridImageScale);
        QVERIFY(!Near(expected, QColor(kGridBackground.red, kGridBackground.green, kGridBackground.blue), 10));
        const auto [page, pixel] = paper.Pixel(probe);
        QVERIFY(page < std::size_t(pages.size()));
        const QColor seen = pages[qsizetype(page)].pixelColor(pixel);
        QVERIFY2(Near(seen, expected), qPrintable(QStringLiteral("kind %1 on page %2 at %3,%4: %5 instead of %6")
                                                       .arg(kind)
                                                       .arg(page + 1)
                                                       .arg(pixel.x())
                                                       .arg(pixel.y())
                                                       .arg(seen.name(), expected.name())));
        ++probed;
      }
    }
    // 58 statement kinds, the call, the two branches' delays, the five
    // blocks in the loops, if, while, for, do end, forever, start and end.
    QCOMPARE(probed, 58 + 1 + 2 + 5 + 5 + 2);
  }

  // A program far longer than a few thousand rows goes on paper whole:
  // every page as many rows as fit, the end block on the last one.
  void longProgramPrintsEveryRow() {
    ProgramBuilder main("主程序1");
    int counter = 0;
    std::size_t added = 0;
    large_program::AddBody(main, counter, added, 10'000, 3);
    ProgramList list;
    list.push_back(std::make_unique<BlockList>(main.Finish()));
    const QString rbt = files_->filePath("long.rbt");
    QVERIFY(ReplaceFileContents(rbt.toStdString(), WriteProgramFile(list, "")));
    const QString pdf = files_->filePath("long.pdf");
    QProcess render;
    render.start(QCoreApplication::applicationDirPath() + "/corvan-render", {"print", rbt, pdf});
    QVERIFY(render.waitForFinished(600'000));
    QCOMPARE(render.exitCode(), 0);

    HeadlessProgramHost host;
    CVendrelDoc doc(host);
    QVERIFY(doc.OpenProgramFile(rbt.toStdString()));
    const GridScene scene = GridSceneOf(doc, {});
    const PaperMap paper(scene);
    QVERIFY(paper.pages.areas.size() > 258);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished(60'000));
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(paper.pages.areas.size()))));
    // The end block's box on the last page.
    const BlockList& program = *scene.group.front();
    const GridGeometry geometry(scene.group, scene.zoom);
    const GridRect box = geometry.CellRect(0, *program.back());
    const auto [page, pixel] = paper.Pixel({box.left + box.Width() / 2, box.top + 6});
    QCOMPARE(page, paper.pages.areas.size() - 1);
    const QList<QImage> last = Rasterise(pdf, int(page) + 1);
    QCOMPARE(last.size(), 1);
    const QImage& picture = GridPictures::Loaded().Box(GridBoxShape::StartEnd);
    QVERIFY(Near(last[0].pixelColor(pixel), picture.pixelColor(picture.width() / 2, 6 * kGridImageScale)));
  }

  // Each page is announced before it is drawn; a "no" stops the print.
  void progressCanCancelAPrint() {
    const std::vector<BlockList> programs = EveryKindWithDoEnd();
    GridScene scene;
    scene.group = {&programs.front()};
    QVERIFY(LoadedPrintModule() != nullptr);
    PrintModule& printing = *LoadedPrintModule();
    QList<QPair<int, int>> told;
    QVERIFY(printing.PrintToPdf(files_->filePath("progress.pdf"), GridPdfPageLayout(), [&](PrintJob& job) {
      return PrintGridPages(job, scene, [&told](int page, int pages) {
        told.append({page, pages});
        return true;
      });
    }));
    const int pages = int(PaperMap(scene).pages.areas.size());
    QCOMPARE(told.size(), pages + 1);
    QCOMPARE(told.front(), qMakePair(0, pages));
    QCOMPARE(told.back(), qMakePair(pages, pages));

    int asked = 0;
    QVERIFY(!printing.PrintToPdf(files_->filePath("cancelled.pdf"), GridPdfPageLayout(), [&](PrintJob& job) {
      return PrintGridPages(job, scene, [&asked](int page, int) {
        ++asked;
        return page < 1;
      });
    }));
    QCOMPARE(asked, 2);
  }

  // A print into a file that is cancelled half way leaves the folder as it
  // was: no new file, and a file of that name untouched; a print that ends
  // replaces it.
  void cancelledPrintLeavesTheFolderAsItWas_data() {
    QTest::addColumn<QByteArray>("existing");  // empty: no file of that name
    QTest::newRow("new file") << QByteArray();
    QTest::newRow("existing file") << QByteArray("an earlier print");
  }
  void cancelledPrintLeavesTheFolderAsItWas() {
    QFETCH(QByteArray, existing);
    const std::vector<BlockList> programs = EveryKindWithDoEnd();
    GridScene scene;
    scene.group = {&programs.front()};
    QTemporaryDir folder;
    const QString pdf = folder.filePath("printed.pdf");
    if (!existing.isEmpty()) {
      QFile file(pdf);
      QVERIFY(file.open(QIODevice::WriteOnly) && file.write(existing) == existing.size());
    }
    const auto entries = [&folder] {
      return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    const QStringList before = entries();

    // The one printer cancelled, then again to the end (as a preview draws
    // its pages again and again into one printer).
    QVERIFY(LoadedPrintModule() != nullptr);
    bool cancelledPrinted = true;
    QStringList afterCancelled;
    QByteArray fileAfterCancelled;
    QString targetAfterCancelled;
    QVERIFY(LoadedPrintModule()->PrintToPdf(pdf, GridPdfPageLayout(), [&](PrintJob& job) {
      cancelledPrinted = PrintGridPages(job, scene, [](int page, int) { return page < 1; });
      afterCancelled = entries();
      QFile file(pdf);
      if (file.open(QIODevice::ReadOnly)) fileAfterCancelled = file.readAll();
      targetAfterCancelled = job.OutputFile();
      return PrintGridPages(job, scene, [](int, int) { return true; });
    }));
    QVERIFY(!cancelledPrinted);
    QCOMPARE(afterCancelled, before);
    QCOMPARE(fileAfterCancelled, existing);
    QCOMPARE(targetAfterCancelled, pdf);

    // The print to the end: the file is the print.
    QCOMPARE(entries(), QStringList{"printed.pdf"});
    QCOMPARE(std::size_t(Rasterise(pdf).size()), PaperMap(scene).pages.areas.size());
  }

  // The printout's text reads back as the program's own: every box's text
  // is found in the PDF as it stands in the program (a search of the PDF
  // for 子程序 or 直行 finds them).
  void printedTextReadsAsTheProgramsLabels() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
    const std::vector<BlockList> programs = EveryKindWithDoEnd();
    GridScene scene;
    for (const BlockList& program : programs) scene.group.push_back(&program);
    const QString pdf = files_->filePath("labels.pdf");
    QVERIFY(PrintGridToPdf(scene, pdf));
    QProcess extract;
    extract.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(extract.waitForFinished(60'000));
    QCOMPARE(extract.exitCode(), 0);
    const QString text = QString::fromUtf8(extract.readAllStandardOutput());

    BoxTexts boxes;
    const GridDrawing drawing(scene);
    drawing.Draw(drawing.Geometry().Picture(), boxes);
    QVERIFY(boxes.texts.contains(QStringLiteral("子程序1")));
    QVERIFY(boxes.texts.contains(QStringLiteral("直行")));
    for (const QString& label : boxes.texts) QVERIFY2(text.contains(label), qPrintable(label + " is not in\n" + text));
  }

  // The print font is the chart's font glyph for glyph: boxes drawn in
  // either look the same, pixel for pixel.
  void printFontDrawsLikeTheChartsFont() {
    QVERIFY(GridPrintFamily() != QtGridCanvas::kChartFamily);
    const auto draw = [](const QString& family) {
      QImage image(600, 60, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.scale(2, 2);
      QtGridCanvas canvas(painter, GridPictures::Loaded(), family);
      int x = 0;
      for (const char* text : {"子程序1", "直行", "高速电机"}) {
        canvas.Box({GridBoxShape::IfLoop, {x, 0}, 10, -1, text, GridBoxText::White, GridBoxLabels::If});
        x += 100;
      }
      return image;
    };
    const QImage chart = draw(QtGridCanvas::kChartFamily);
    QCOMPARE(draw(GridPrintFamily()), chart);
    QVERIFY(chart != draw(QStringLiteral("Noto Serif CJK SC")));  // the comparison tells fonts apart
  }

  // A kind a damaged file holds has no icon: its box is drawn without one.
  void damagedKindPrintsWithoutAnIcon() {
    ProgramBuilder b;
    b.Add(BLOCK_DELAY).m_nKind = 0x40000000;
    const BlockList program = b.Finish();
    GridScene scene;
    scene.group = {&program};
    const QString pdf = files_->filePath("damaged.pdf");
    QVERIFY(PrintGridToPdf(scene, pdf));
    QCOMPARE(Rasterise(pdf).size(), 1);
    QVERIFY(!RenderGridArea(scene, GridGeometry(scene.group, 10).Picture(), 1).isNull());
  }

  // The selection is the inverse of what lies under it, which only a
  // picture of pixels can show: its page goes to paper as one.
  void selectionPrintsInverted() {
    std::vector<BlockList> programs = EveryKindWithDoEnd();
    const BlockList& main = programs.front();
    GridScene scene;
    scene.group = {&main};
    scene.selectionProgram = &main;
    scene.selectionFirst = main[1].get();
    scene.selectionEnd = main[2].get();
    const QString pdf = files_->filePath("selection.pdf");
    QVERIFY(PrintGridToPdf(scene, pdf));
    const QList<QImage> pages = Rasterise(pdf);
    const PaperMap paper(scene);
    const GridGeometry geometry(scene.group, scene.zoom);
    const GridRect box = geometry.CellRect(0, *main[1]);
    const auto [page, pixel] = paper.Pixel({box.left + box.Width() / 2, box.top + 6});
    QCOMPARE(page, std::size_t{0});
    const QImage& picture = BoxPicture(BoxShapeOf(main[1]->m_nKind));
    const QColor plain = picture.pixelColor(picture.width() / 2, 6 * kGridImageScale);
    const QColor inverted(255 - plain.red(), 255 - plain.green(), 255 - plain.blue());
    QVERIFY2(Near(pages[0].pixelColor(pixel), inverted),
             qPrintable(pages[0].pixelColor(pixel).name() + " instead of " + inverted.name()));
  }

  void emptyGroupPrintsOnlyTheBackground() {
    GridScene scene;
    const QString pdf = files_->filePath("empty.pdf");
    QVERIFY(PrintGridToPdf(scene, pdf));
    const QList<QImage> pages = Rasterise(pdf);
    QCOMPARE(pages.size(), 1);
    const PaperMap paper(scene);
    const QColor background(kGridBackground.red, kGridBackground.green, kGridBackground.blue);
    // The picture is six columns by one row of background, nothing on it.
    const auto [page, corner] = paper.Pixel({0, 0});
    const auto [unused, end] = paper.Pixel({149, 59});
    Q_UNUSED(page);
    Q_UNUSED(unused);
    for (int y = corner.y() + 1; y < end.y(); y += 3) {
      for (int x = corner.x() + 1; x < end.x(); x += 3) QVERIFY(Near(pages[0].pixelColor(x, y), background, 6));
    }
    QVERIFY(Near(pages[0].pixelColor(end.x() + 10, end.y() + 10), Qt::white, 6));
  }

  void printAndPreviewCommands() {
    const QString pdf = files_->filePath("command.pdf");
    ScriptedPrinting printing(pdf);
    HeadlessProgramHost host;
    CVendrelDoc doc(host);
    doc.OnNewDocument();
    printing.dialogs->accept = false;
    QVERIFY(!PrintGrid(doc, {}, nullptr));
    QVERIFY(!QFile::exists(pdf));
    printing.dialogs->accept = true;
    QVERIFY(PrintGrid(doc, {}, nullptr));
    QCOMPARE(Rasterise(pdf).size(), 1);
    QVERIFY(QFile::remove(pdf));
    PreviewGrid(doc, {}, nullptr);
    QCOMPARE(printing.dialogs->previews, 1);
    QVERIFY(QFile::exists(pdf));
  }
};

QTEST_MAIN(GridPrintTest)
#include "GridPrintTest.moc"
