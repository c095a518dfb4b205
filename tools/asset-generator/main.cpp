// Draws the images and the help document that the programs load from beside
// their executables: every toolbar image in its four states, the earlier
// release's toolbar bitmaps, the toolbar separator, the output bar's button
// icons, the program icon, the flow chart's and the palette's pictures, the
// pictures of the three-dimensional view and the help document.
// Usage: corvan-asset-generator <output folder>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

#include "FieldImages.h"
#include "ChartImages.h"
#include "EditorImages.h"
#include "GridImages.h"
#include "Pictograms.h"
#include "Textures.h"
#include "TemplateImages.h"
#include "UnfilteredPng.h"
#include "controls/ToolbarTables.h"

namespace {

// One colour per category of command.
enum class Category { File, Program, Edit, View, Run, FieldObject, Robot, Link };

// Every enumerator returns inside the switch; the white below is reached only by a value outside
// the enum.
QColor ColourOf(Category category) {
  switch (category) {
    case Category::File:
      return {255, 214, 102};
    case Category::Program:
      return {129, 212, 250};
    case Category::Edit:
      return {255, 138, 128};
    case Category::View:
      return {165, 214, 167};
    case Category::Run:
      return {198, 255, 0};
    case Category::FieldObject:
      return {225, 170, 240};
    case Category::Robot:
      return {128, 222, 234};
    case Category::Link:
      return {255, 204, 188};
  }
  return Qt::white;
}

// word is matched against the toolbar tables' words as UTF-8 text; recipe is in DrawPictogram's
// format.
struct Pictogram {
  const char* word;
  Category category;
  const char* recipe;
};

// The pictogram of every toolbar word.
constexpr Pictogram kPictograms[] = {
    {"新建", Category::File, "page plus"},
    {"打开", Category::File, "folder"},
    {"保存", Category::File, "disk"},
    {"主程序", Category::Program, "text:主"},
    {"子程序", Category::Program, "text:子"},
    {"新建程序", Category::Program, "flow plus"},
    {"删除", Category::Edit, "cross"},
    {"撤销", Category::Edit, "undo"},
    {"重做", Category::Edit, "redo"},
    {"缩小", Category::View, "lens lensminus"},
    {"放大", Category::View, "lens lensplus"},
    {"恢复", Category::View, "text:1:1"},
    {"同步显示", Category::View, "columns"},
    {"信息", Category::View, "info"},
    {"仿真", Category::Run, "play"},
    {"下载", Category::Run, "download"},
    {"关联", Category::Link, "chain"},
    {"添加障碍物", Category::FieldObject, "wall"},
    {"添加色带", Category::FieldObject, "band"},
    {"添加传感源", Category::FieldObject, "source"},
    {"清除", Category::Edit, "broom"},
    {"设置传感器", Category::Robot, "robot dots"},
    {"设置避障", Category::Robot, "robot barrier"},
    {"设置角度", Category::Robot, "angle"},
    {"选择主程序", Category::Program, "checklist"},
    {"3D仿真", Category::Run, "text:3D"},
    {"暂停1", Category::Run, "pause"},
    {"暂停2", Category::Run, "play"},
    {"停止", Category::Run, "stop"},
    {"LED显示", Category::Run, "text:LED"},
    {"退出", Category::Link, "door"},
    // Only the earlier release's bitmaps picture these two commands.
    {"另存为子程序", Category::Program, "text:存子"},
    {"修改", Category::FieldObject, "text:改"},
};

// Equal to the 30 by 30 box that pictogram steps draw in, so a recipe fills a button image one to
// one.
constexpr int kImageSize = 30;
const QColor kDisabled(130, 150, 170);

// A linear search comparing decoded strings, returning the first match. A word with no entry
// aborts the run, so every non-empty toolbar word needs a row in kPictograms.
const Pictogram& PictogramOf(const char* word) {
  for (const Pictogram& p : kPictograms) {
    if (QString::fromUtf8(p.word) == QString::fromUtf8(word)) return p;
  }
  qFatal("no pictogram for toolbar word %s", word);
}

// State 0 normal, 1 hot (a light plate), 2 pressed (a dark plate, the
// pictogram a pixel lower right), 3 disabled (grey).
QImage ButtonImage(const Pictogram& pictogram, int state) {
  QImage image(kImageSize, kImageSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Only the hot and pressed states get a plate: white at alpha 56 lightens the button and black
  // at alpha 80 darkens it. The 0.5 inset keeps the rounded edge on whole pixels inside the
  // 30-pixel image.
  if (state == 1 || state == 2) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(state == 1 ? QColor(255, 255, 255, 56) : QColor(0, 0, 0, 80));
    painter.drawRoundedRect(QRectF(0.5, 0.5, kImageSize - 1, kImageSize - 1), 5, 5);
  }
  // Applied after the plate, so only the pictogram moves by a pixel.
  if (state == 2) painter.translate(1, 1);
  const QColor colour = state == 3 ? kDisabled : ColourOf(pictogram.category);
  DrawPictogram(painter, QString::fromUtf8(pictogram.recipe), colour);
  return image;
}

// Creates the parent folder first. WriteUnfilteredPng refuses images with an alpha channel, so
// unfiltered must be true only for opaque images. On failure this prints the path and returns
// false, and the callers carry on.
bool Save(const QImage& image, const QString& path, bool unfiltered = false) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  if (unfiltered ? WriteUnfilteredPng(image, path) : image.save(path, "PNG")) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

bool WriteToolbarImages(const QString& assets) {
  bool ok = true;
  auto write = [&](const ToolbarButton& button) {
    // A button with an empty word gets no images.
    if (*button.word == '\0') return;
    const Pictogram& pictogram = PictogramOf(button.word);
    for (int state = 0; state < 4; ++state) {
      const QString name = QString::fromStdString(ToolbarImageName(button, state));
      // Save is called before && ok so that one failed file does not short-circuit the writes that
      // follow.
      ok = Save(ButtonImage(pictogram, state), assets + QLatin1Char('/') + name) && ok;
    }
  };
  for (const ToolbarButton& button : ProgramToolbar()) write(button);
  for (const ToolbarButton& button : FieldToolbar()) write(button);
  write(PausedButton());
  return ok;
}

// The earlier release's toolbar bitmaps: the pictograms, darker to stand
// on a light toolbar, in cells on the transparent grey.
QImage ToolbarBitmapImage(const ToolbarBitmap& bitmap) {
  // Format_RGB32 has no alpha channel, which is what WriteUnfilteredPng requires. The mask grey
  // fills every cell, and the pictograms are drawn on top of it.
  QImage image(bitmap.cellCount * kToolbarCellSize, kToolbarCellSize, QImage::Format_RGB32);
  image.fill(QColor(kToolbarMaskGrey, kToolbarMaskGrey, kToolbarMaskGrey));
  QPainter painter(&image);
  for (const ToolbarCell& cell : bitmap.cells) {
    const Pictogram& pictogram = PictogramOf(cell.word);
    painter.save();
    // Centres the 30-pixel pictogram in its cell by half the leftover space, using integer
    // division, so an odd remainder leaves the extra pixel on the right and bottom.
    painter.translate(cell.cell * kToolbarCellSize + (kToolbarCellSize - kImageSize) / 2,
                      (kToolbarCellSize - kImageSize) / 2);
    // darker(165) divides the colour's value by 1.65. For example, the File yellow with value 255
    // drops to about 155.
    DrawPictogram(painter, QString::fromUtf8(pictogram.recipe), ColourOf(pictogram.category).darker(165));
    painter.restore();
  }
  return image;
}

bool WriteToolbarBitmaps(const QString& assets) {
  bool ok = true;
  for (const ToolbarBitmap* bitmap : {&ProgramToolbarBitmap(), &FieldToolbarBitmap()}) {
    // A frame reads its bitmap while its window is built: stored so that it reads quickly.
    ok = Save(ToolbarBitmapImage(*bitmap), assets + QLatin1Char('/') + QString::fromUtf8(bitmap->file), true) && ok;
  }
  return ok;
}

// Two one-pixel lines, dark at x 1 and light at x 2, run from y 2 to 31. Without antialiasing,
// each stays on its own column of pixels.
QImage Separator() {
  QImage image(4, 34, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setPen(QColor(30, 66, 96));
  painter.drawLine(1, 2, 1, 31);
  painter.setPen(QColor(98, 146, 184));
  painter.drawLine(2, 2, 2, 31);
  return image;
}

// Three 13 by 13 icons: close, restore (docked left or right), restore
// (docked top or bottom).
QImage BarButtons() {
  // Three 13-pixel icons side by side, starting at x 0, 13 and 26.
  QImage image(39, 13, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setPen(QPen(Qt::black, 1.5));
  painter.drawLine(QPointF(3.5, 3.5), QPointF(9.5, 9.5));
  painter.drawLine(QPointF(9.5, 3.5), QPointF(3.5, 9.5));
  painter.setPen(QPen(Qt::black, 1));
  painter.drawRect(16, 3, 7, 7);
  // This extra line one pixel below the top thickens the box's top edge to two pixels; the line at
  // 896 does the same for the left edge of the third box.
  painter.drawLine(16, 4, 23, 4);
  painter.drawRect(29, 3, 7, 7);
  painter.drawLine(30, 3, 30, 10);
  return image;
}

// Uses the File colour for the ring and its upright line, and the Program colour for the dot,
// which covers the line's inner end.
QImage ProgramIcon() {
  QImage image(64, 64, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(58, 114, 152));
  painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
  painter.setPen(QPen(QColor(255, 214, 102), 5, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QRectF(14, 14, 36, 36));
  painter.drawLine(QPointF(32, 32), QPointF(32, 16));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(129, 212, 250));
  painter.drawEllipse(QRectF(27, 27, 10, 10));
  return image;
}

// A short guide of our own, written as HTML and set into a PDF.
const char* kHelpHtml = R"(
<h1>CorvanVX 使用指南</h1>
<p>CorvanVX 是一个机器人编程与仿真环境：用流程图编写机器人程序，生成 C 代码，
编译后下载到机器人控制器，或者在画出的场地上仿真运行。</p>
<h2>编写程序</h2>
<p>程序窗口左侧是模块面板，右侧是流程图。单击面板中的模块，把它加在当前插入点之后；
双击流程图中的模块，修改它的参数。每个项目最多有五个主程序，另外可以有任意多个子程序。</p>
<h2>查看代码</h2>
<p>“同步显示”在流程图旁边显示生成的 C 代码；“编辑代码”在代码编辑器中打开这些代码。</p>
<h2>仿真</h2>
<p>“仿真”打开关联的场地。在场地上添加障碍物、色带和传感源，设置传感器的位置，
然后开始仿真：依次单击场地，放下每个参与仿真的主程序的机器人。</p>
<h2>文件</h2>
<ul>
<li>程序图文件：*.rbt</li>
<li>场地文件：*.map</li>
<li>程序文件：*.c</li>
</ul>
<p>最近使用的文件列在“文件”菜单的“最近使用文件”中。</p>
)";

bool WriteHelpDocument(const QString& path) {
  QPdfWriter pdf(path);
  pdf.setTitle(QStringLiteral("CorvanVX 使用指南"));
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setResolution(300);
  QTextDocument text;
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setPointSize(11);
  text.setDefaultFont(font);
  text.setHtml(QString::fromUtf8(kHelpHtml));
  // The document is laid out to the page's printable rectangle in device pixels at 300 dpi, so the
  // text wraps to the page's margins.
  text.setPageSize(pdf.pageLayout().paintRectPixels(pdf.resolution()).size());
  text.print(&pdf);
  // print returns nothing, so success is judged only by the written file having a nonzero size.
  return QFileInfo(path).size() > 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A QGuiApplication must exist before fonts, text painting and QPdfWriter can be used.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: corvan-asset-generator <output folder>\n");
    // The exit code is 2 for wrong usage, 1 if any file could not be written, and 0 otherwise.
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  // Most images go into out/assets, the scene textures into out/texture, and the help PDF directly
  // into out.
  const QString assets = out + QStringLiteral("/assets");
  // Each later line puts the write before && ok, so every image is still attempted after an
  // earlier failure.
  bool ok = WriteToolbarImages(assets);
  ok = WriteToolbarBitmaps(assets) && ok;
  ok = Save(Separator(), assets + QStringLiteral("/") + QString::fromUtf8(kToolbarSeparatorImage)) && ok;
  ok = Save(BarButtons(), assets + QStringLiteral("/OutputBarButtons.png")) && ok;
  ok = Save(ProgramIcon(), assets + QStringLiteral("/corvan.png")) && ok;
  ok = WriteFieldImages(assets) && ok;
  ok = WriteChartImages(assets) && ok;
  ok = WriteEditorImages(assets) && ok;
  ok = WriteGridImages(assets) && ok;
  ok = WriteSceneTextures(out + QStringLiteral("/texture")) && ok;
  ok = WriteTemplateImages(assets) && ok;
  ok = WriteHelpDocument(out + QStringLiteral("/Corvan软件VX15.0帮助文档.pdf")) && ok;
  return ok ? 0 : 1;
}
