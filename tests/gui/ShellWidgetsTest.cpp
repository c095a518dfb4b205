// The shared owner-drawn widgets (the menu bar's items and the toolbar's
// strip, toolbar image states, the earlier release's bitmap toolbar, images
// drawn with an opacity, list items with their own colours), the frames'
// menus in both releases and the device dialog.

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDirIterator>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOptionMenuItem>
#include <QEnterEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <iterator>
#include <utility>

#include "controls/BitmapToolBar.h"
#include "resources/CommandIds.h"
#include "controls/CorvanListCtrl.h"
#include "controls/CorvanMenu.h"
#include "toolchain/DevSelect.h"
#include "controls/CorvanToolBar.h"
#include "controls/ImageEx.h"
#include "app/MenuTables.h"
#include "platform/Folders.h"
#include "platform/PngImage.h"
#include "program/Ports.h"
#include "program/Release.h"

namespace {

constexpr int kCommand = 57600;

// An opaque image of one colour, stored as PNG and loaded back.
CImageEx SolidImage(const QTemporaryDir& dir, QColor colour) {
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(colour);
  const QString path = dir.filePath(QStringLiteral("solid.png"));
  if (!image.save(path)) qFatal("cannot write the image");
  return CImageEx(path);
}

// A menu-bar item of the caption in the given state, drawn by the bar's
// style on a white image.
QImage MenuBarItem(const QMenuBar& bar, const QString& caption, QStyle::State state) {
  QStyleOptionMenuItem item;
  item.initFrom(&bar);
  item.state = state | QStyle::State_Enabled;
  item.menuItemType = QStyleOptionMenuItem::Normal;
  item.text = caption;
  const QSize size = bar.style()->sizeFromContents(
      QStyle::CT_MenuBarItem, &item, bar.fontMetrics().size(Qt::TextShowMnemonic, caption), &bar);
  item.rect = QRect(QPoint(0, 0), size);
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  bar.style()->drawControl(QStyle::CE_MenuBarItem, &item, &painter, &bar);
  return image;
}

bool HasPixelOf(const QImage& image, QColor colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == colour) return true;
    }
  }
  return false;
}

int AlphaAfterDrawing(const CImageEx& image, double opacity) {
  QImage target(8, 8, QImage::Format_ARGB32);
  target.fill(Qt::transparent);
  QPainter painter(&target);
  DrawImageEx(painter, image, 0, 0, 8, 8, 8, 8, opacity);
  painter.end();
  return target.pixelColor(4, 4).alpha();
}

}  // namespace

class ShellWidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void toolbarButtonChoosesItsImage() {
    CCorvanToolBar bar;
    QAction action;
    action.setData(kCommand);
    action.setCheckable(true);
    bar.AddButton(&action);
    // No disabled image: a disabled button shows nothing but the background.
    bar.SetButtonImages(QStringLiteral("top-icon1-新建-0.png"), QStringLiteral("top-icon1-新建-1.png"),
                        QStringLiteral("top-icon1-新建-2.png"), QString(), kCommand);
    auto* button = bar.findChild<CorvanToolButton*>();
    QVERIFY(button != nullptr);
    QVERIFY(!bar.ImagesOf(kCommand)->state[0].IsNull());
    QCOMPARE(button->ImageState(), 0);

    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(button, &enter);
    QCOMPARE(button->ImageState(), 1);
    action.setChecked(true);  // checked and hot: the pressed image
    QCOMPARE(button->ImageState(), 2);

    action.setEnabled(false);
    QCOMPARE(button->ImageState(), 3);
    button->resize(CCorvanToolBar::kButtonSize, CCorvanToolBar::kButtonSize);
    const QImage shot = button->grab().toImage();
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) QCOMPARE(shot.pixelColor(x, y), CCorvanToolBar::kBackground);
    }
  }

  // Each item is its caption with 8 pixels either side and 2 above and
  // below the highest caption, side by side as the application style
  // spaces them; the bar is one item high and blue wherever no item is.
  void menuBarSizesItemsAroundCaptions() {
    QWidget window;
    QMenuBar bar(&window);
    CCorvanMenu::ConvertToOwnerDraw(&bar);
    for (const char* caption : {"文件(&F)", "编辑(&E)", "i"}) bar.addMenu(new QMenu(QString::fromUtf8(caption), &bar));
    bar.resize(400, bar.sizeHint().height());
    // The items of a row are as high as the highest caption makes one.
    const QFontMetrics metrics = bar.fontMetrics();
    int captionHeight = 0;
    for (QAction* action : bar.actions()) {
      captionHeight = std::max(captionHeight, metrics.size(Qt::TextShowMnemonic, action->text()).height());
    }
    for (QAction* action : bar.actions()) {
      const QRect item = bar.actionGeometry(action);
      QCOMPARE(item.width(), metrics.size(Qt::TextShowMnemonic, action->text()).width() + CCorvanMenu::kItemPaddingX);
      QCOMPARE(item.height(), captionHeight + CCorvanMenu::kItemPaddingY);
      QCOMPARE(item.top(), 0);
    }
    QCOMPARE(bar.height(), captionHeight + CCorvanMenu::kItemPaddingY);
    const QImage shot = bar.grab().toImage();
    const QRect last = bar.actionGeometry(bar.actions().last());
    for (const QPoint at : {QPoint(0, 0), QPoint(last.right() + 2, 0), QPoint(399, shot.height() - 1)}) {
      QCOMPARE(shot.pixelColor(at), CCorvanMenu::kBar);
    }
  }

  // The item's background and caption colours in each state: plain, under
  // the mouse (selected) and open (sunken, which the open item is as well
  // as selected).
  void menuBarItemColoursFollowTheState() {
    QMenuBar bar;
    CCorvanMenu::ConvertToOwnerDraw(&bar);
    const QString caption = QStringLiteral("文件(&F)");
    const struct {
      QStyle::State state;
      QColor back;
      QColor text;
    } cases[] = {
        {QStyle::State_None, CCorvanMenu::kBar, CCorvanMenu::kText},
        {QStyle::State_Selected, CCorvanMenu::kHotItem, CCorvanMenu::kText},
        {QStyle::State_Selected | QStyle::State_Sunken, CCorvanMenu::kOpenItem, CCorvanMenu::kOpenText},
    };
    for (const auto& c : cases) {
      const QImage item = MenuBarItem(bar, caption, c.state);
      // The corners are background, the caption in its colour lies between.
      for (const QPoint at : {QPoint(0, 0), QPoint(item.width() - 1, item.height() - 1)}) {
        QCOMPARE(item.pixelColor(at), c.back);
      }
      QVERIFY(HasPixelOf(item, c.text));
      QVERIFY(!HasPixelOf(item, Qt::white));
    }
  }

  // The strip: one pixel of the bar's colour around the buttons, none
  // between them, and no frame drawn over it.
  void toolbarStripFitsItsButtons() {
    QWidget window;
    CCorvanToolBar bar(&window);
    QAction first, second;
    first.setData(kCommand);
    second.setData(kCommand + 1);
    bar.AddButton(&first);
    bar.AddButton(&second);
    bar.adjustSize();
    const auto buttons = bar.findChildren<CorvanToolButton*>();
    QCOMPARE(int(buttons.size()), 2);
    const QRect a = buttons[0]->geometry(), b = buttons[1]->geometry();
    QCOMPARE(b.left(), a.right() + 1);
    QCOMPARE(a.top(), 1);
    QCOMPARE(bar.height(), CCorvanToolBar::kButtonSize + 2);
    const QImage shot = bar.grab().toImage();
    for (const QPoint at : {QPoint(a.left(), 0), QPoint(b.right(), shot.height() - 1), QPoint(shot.width() - 1, 0),
                            QPoint(shot.width() - 1, shot.height() - 1)}) {
      QCOMPARE(shot.pixelColor(at), CCorvanToolBar::kBackground);
    }
  }

  // A hand-made strip of three 4-pixel cells: red, the grey mask with one
  // blue pixel, green.
  void bitmapToolbarShowsCellsOfItsBitmap() {
    const QColor grey(192, 192, 192);
    QImage strip(12, 4, QImage::Format_RGB32);
    strip.fill(grey);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        strip.setPixelColor(x, y, Qt::red);
        strip.setPixelColor(8 + x, y, Qt::green);
      }
    }
    strip.setPixelColor(5, 2, Qt::blue);
    CBitmapToolBar bar(strip, 4, grey);
    QAction action;
    action.setData(kCommand);
    action.setCheckable(true);
    bar.AddButton(&action, 1);
    QCOMPARE(bar.CellOf(kCommand), 1);
    QCOMPARE(bar.CellOf(kCommand + 1), -1);

    struct Expect {
      int cell;
      QPoint at;
      QColor colour;
    };
    const Expect expects[] = {
        {0, {2, 2}, Qt::red},
        {1, {1, 2}, Qt::blue},
        {1, {0, 0}, Qt::transparent},  // the mask colour is not drawn
        {2, {3, 3}, Qt::green},
    };
    for (const Expect& e : expects) {
      const QImage cell = bar.CellImage(e.cell);
      QCOMPARE(cell.size(), QSize(4, 4));
      QCOMPARE(cell.pixelColor(e.at).rgba(), e.colour.rgba());
    }
    QVERIFY(bar.CellImage(3).isNull());
    QVERIFY(bar.CellImage(-1).isNull());

    QToolButton* button = bar.ButtonOf(kCommand);
    QVERIFY(button != nullptr);
    QCOMPARE(button->icon().pixmap(4, 4).toImage().convertToFormat(QImage::Format_ARGB32),
             bar.CellImage(1).convertToFormat(QImage::Format_ARGB32));
    bar.SetButtonCell(kCommand, 2);
    QCOMPARE(bar.CellOf(kCommand), 2);
    QCOMPARE(button->icon().pixmap(4, 4).toImage().pixelColor(0, 0).rgba(), QColor(Qt::green).rgba());

    // The button follows the shared action, and a click triggers it once.
    int triggered = 0;
    connect(&action, &QAction::triggered, this, [&] { ++triggered; });
    action.setToolTip(QStringLiteral("新建"));
    action.setChecked(true);
    QCOMPARE(button->toolTip(), QStringLiteral("新建"));
    QVERIFY(button->isChecked());
    button->click();
    QCOMPARE(triggered, 1);
    QCOMPARE(button->isChecked(), action.isChecked());
    action.setEnabled(false);
    QVERIFY(!button->isEnabled());
  }

  // Each frame's menu in each release: the earlier one has no Help
  // command (About stays under 帮助(&H) in both), and its program menu
  // sets the insertion mode below Delete.
  void menusFollowTheRelease_data() {
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("release");
    QTest::addColumn<bool>("help");
    QTest::addColumn<bool>("insertModes");
    const char* const frames[] = {"program", "field", "source"};
    for (int frame = 0; frame < 3; ++frame) {
      QTest::addRow("%s current", frames[frame]) << frame << int(Release::Current) << true << false;
      QTest::addRow("%s earlier", frames[frame]) << frame << int(Release::Earlier) << false << (frame == 0);
    }
  }

  void menusFollowTheRelease() {
    QFETCH(int, frame);
    QFETCH(int, release);
    QFETCH(bool, help);
    QFETCH(bool, insertModes);
    const ScopedRelease scoped(static_cast<Release>(release));
    const std::vector<MenuEntry> menu = frame == 0 ? ProgramFrameMenu() : frame == 1 ? FieldFrameMenu() : SourceFrameMenu();
    const auto at = [&](int id) {
      return std::find_if(menu.begin(), menu.end(), [id](const MenuEntry& e) { return e.id == id; });
    };
    const auto has = [&](int id) { return at(id) != menu.end(); };
    QCOMPARE(has(Cmd::kHelp), help);
    QVERIFY(has(Cmd::kAppAbout));
    for (const int id : {Cmd::kSetInsertAfter, Cmd::kSetInsertBefore, Cmd::kSetReplace}) QCOMPARE(has(id), insertModes);
    if (insertModes) {
      const auto del = at(Cmd::kDelete);
      QCOMPARE(std::next(del, 2)->id, Cmd::kSetInsertAfter);
      QCOMPARE(QString::fromUtf8(std::next(del, 2)->caption), QStringLiteral("加在后"));
      QCOMPARE(std::next(del, 4)->id, Cmd::kSetReplace);
    }
    // The submenus still open and close in pairs.
    int depth = 0;
    for (const MenuEntry& e : menu) {
      depth += e.id == MenuEntry::kSubmenu ? 1 : e.id == MenuEntry::kEnd ? -1 : 0;
      QVERIFY(depth >= 0);
    }
    QCOMPARE(depth, 0);
  }

  void imagesDrawWithTheirOpacity() {
    QTemporaryDir dir;
    const CImageEx image = SolidImage(dir, Qt::red);
    QCOMPARE(AlphaAfterDrawing(image, 1.0), 255);
    QCOMPARE(AlphaAfterDrawing(image, 2.0), 255);
    const int faded = AlphaAfterDrawing(image, 0.3);
    // 30 per cent of 255, within the painter's rounding of the opacity.
    QVERIFY2(std::abs(faded - 77) <= 3, qPrintable(QString::number(faded)));
    QCOMPARE(AlphaAfterDrawing(CImageEx(), 1.0), 0);  // an empty image draws nothing
  }

  // The size before the pixels are read is the size they have, and a file
  // that is missing or no PNG is as empty before as after.
  void imageSizeIsKnownBeforeItsPixels() {
    QTemporaryDir dir;
    QImage wide(13, 5, QImage::Format_ARGB32);
    wide.fill(Qt::blue);
    const QString path = dir.filePath(QStringLiteral("wide.png"));
    QVERIFY(wide.save(path));
    QFile text(dir.filePath(QStringLiteral("text.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    for (const auto& [name, size] : {std::pair{path, QSize(13, 5)}, std::pair{text.fileName(), QSize(0, 0)},
                                     std::pair{dir.filePath(QStringLiteral("missing.png")), QSize(0, 0)}}) {
      const CImageEx image(name);
      QCOMPARE(QSize(image.Width(), image.Height()), size);
      QCOMPARE(image.GetBitmap().size(), size);
      QCOMPARE(QSize(image.Width(), image.Height()), size);
    }
    CImageEx reloaded(path);
    QCOMPARE(reloaded.Width(), 13);
    reloaded.Load(dir.filePath(QStringLiteral("missing.png")));
    QCOMPARE(reloaded.Width(), 0);
  }

  // The program's images come out as Qt's own reader gives them: the same
  // format and pixels for every file the program ships.
  void shippedImagesReadAsQtReadsThem() {
    QDirIterator files(AssetPath(QString()), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    int read = 0;
    while (files.hasNext()) {
      const QString path = files.next();
      QImageReader reader(path, "png");
      const QImage expected = reader.read();
      QVERIFY2(!expected.isNull(), qPrintable(path));
      const QImage image = ReadPngImage(path);
      QVERIFY2(image.format() == expected.format(), qPrintable(path));
      QVERIFY2(image == expected, qPrintable(path));
      QCOMPARE(image.dotsPerMeterX(), expected.dotsPerMeterX());
      QCOMPARE(ReadPngSize(path), expected.size());
      ++read;
    }
    QVERIFY2(read > 0, "the assets are generated");
  }

  // Files of every other kind Qt writes read to the same colours, with
  // transparency where the file has any.
  void otherImageKindsReadToTheSameColours_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("transparent");
    QTest::newRow("palette") << int(QImage::Format_Indexed8) << false;
    QTest::newRow("palette with a transparent entry") << int(QImage::Format_Indexed8) << true;
    QTest::newRow("grey") << int(QImage::Format_Grayscale8) << false;
    QTest::newRow("one bit") << int(QImage::Format_Mono) << false;
    QTest::newRow("16-bit grey") << int(QImage::Format_Grayscale16) << false;
    QTest::newRow("16-bit colour") << int(QImage::Format_RGBA64) << true;
  }

  void otherImageKindsReadToTheSameColours() {
    QFETCH(int, format);
    QFETCH(bool, transparent);
    QImage source(23, 9, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
      for (int x = 0; x < source.width(); ++x) source.setPixel(x, y, qRgba(x * 11, y * 28, (x * y) % 256, 255));
    }
    if (transparent) source.setPixel(3, 4, qRgba(0, 0, 0, 0));
    QImage stored = source.convertToFormat(static_cast<QImage::Format>(format));
    if (transparent && stored.format() == QImage::Format_Indexed8) {
      QList<QRgb> colours = stored.colorTable();
      colours[stored.pixelIndex(3, 4)] = qRgba(0, 0, 0, 0);
      stored.setColorTable(colours);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kind.png"));
    QVERIFY(stored.save(path, "png"));
    const QImage expected = QImageReader(path, "png").read().convertToFormat(QImage::Format_ARGB32);
    const QImage image = ReadPngImage(path);
    QCOMPARE(image.format(), transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QCOMPARE(image.convertToFormat(QImage::Format_ARGB32), expected);
  }

  // Images decoded ahead on a thread read as the files do, the first time
  // each is asked for; after that, and for any other path, the file is read
  // again. A path with no image behind it reads as none either way.
  void imagesDecodedAheadReadAsTheirFiles() {
    QTemporaryDir dir;
    const QString changed = dir.filePath(QStringLiteral("changed.png"));
    const QString missing = dir.filePath(QStringLiteral("missing.png"));
    const QString damaged = dir.filePath(QStringLiteral("damaged.png"));
    QImage before(7, 5, QImage::Format_RGB32);
    before.fill(Qt::darkGreen);
    QImage after(9, 4, QImage::Format_RGB32);
    after.fill(Qt::darkRed);
    QVERIFY(before.save(changed, "png"));
    QFile text(damaged);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();
    const QString icon = AssetPath(QStringLiteral("corvan.png"));
    const QImage iconExpected = QImageReader(icon, "png").read();
    QVERIFY(!iconExpected.isNull());
    {
      PngImagesAhead ahead({icon, changed, missing, damaged});
      QCOMPARE(ReadPngImage(icon), iconExpected);
      QCOMPARE(ReadPngImage(missing), QImage());
      QCOMPARE(ReadPngImage(damaged), QImage());
      // Taken once: the next read of the path reads the file as it is then.
      QCOMPARE(ReadPngImage(changed).size(), before.size());
      QVERIFY(after.save(changed, "png"));
      QCOMPARE(ReadPngImage(changed).size(), after.size());
      QCOMPARE(ReadPngImage(icon), iconExpected);
    }
    // Decoded ahead and never asked for: gone with the owner.
    QVERIFY(before.save(changed, "png"));
    { PngImagesAhead ahead({changed}); }
    QVERIFY(after.save(changed, "png"));
    QCOMPARE(ReadPngImage(changed).size(), after.size());
  }

  // Before the application object exists the program's images are named
  // where the application object then finds them.
  void assetsAreNamedAlikeBeforeTheApplication() {
    for (const char* name : {"corvan.png", "ProgramToolbarBitmap.png", ""}) {
      QCOMPARE(AssetPathBeforeApplication(QString::fromUtf8(name)), AssetPath(QString::fromUtf8(name)));
    }
  }

  // A file that is missing, no PNG or cut short is no image, and says so
  // nowhere else.
  void damagedImagesReadAsNone() {
    QTemporaryDir dir;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(picture.save(&buffer, "png"));
    QVERIFY(!DecodePngImage({reinterpret_cast<const unsigned char*>(png.constData()), std::size_t(png.size())}).isNull());
    const std::pair<const char*, QByteArray> files[] = {
        {"empty", {}},
        {"text", "not a picture"},
        {"header only", png.left(33)},
        {"cut in its pixels", png.left(png.size() - 20)},
    };
    for (const auto& [name, bytes] : files) {
      QVERIFY2(DecodePngImage({reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size())}).isNull(),
               name);
      QFile file(dir.filePath(QString::fromUtf8(name)));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(bytes);
      file.close();
      QVERIFY2(ReadPngImage(file.fileName()).isNull(), name);
    }
    QVERIFY(ReadPngImage(dir.filePath(QStringLiteral("missing"))).isNull());
    QVERIFY(!ReadPngSize(dir.filePath(QStringLiteral("missing"))).isValid());
    QVERIFY(!ReadPngSize(dir.filePath(QStringLiteral("text"))).isValid());
    QCOMPARE(ReadPngSize(dir.filePath(QStringLiteral("cut in its pixels"))), QSize(40, 30));
  }

  void listItemsTakeTheirOwnColours() {
    CCorvanListCtrl list;
    list.setColumnCount(1);
    list.setHeaderHidden(true);
    for (const char* text : {"默认", "着色"}) new QTreeWidgetItem(&list, QStringList{QString::fromUtf8(text)});
    list.m_itemColors.insert(1, {Qt::white, QColor(0, 0, 200)});
    list.resize(200, 100);
    const QImage shot = list.viewport()->grab().toImage();
    const QRect plain = list.visualItemRect(list.topLevelItem(0));
    const QRect coloured = list.visualItemRect(list.topLevelItem(1));
    const QPoint probe(plain.width() - 3, 0);  // right of the text
    QCOMPARE(shot.pixelColor(plain.topLeft() + probe + QPoint(0, plain.height() / 2)),
             list.palette().color(QPalette::Base));
    QCOMPARE(shot.pixelColor(coloured.topLeft() + probe + QPoint(0, coloured.height() / 2)), QColor(0, 0, 200));
  }

  void deviceDialogListsTheThreeModels() {
    DevSelect dialog(1);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("设备选择"));
    QStringList items;
    for (int i = 0; i < dialog.List()->count(); ++i) items << dialog.List()->itemText(i);
    QCOMPARE(items, (QStringList{"VX-5PORT", "VX-8PORT", "VX-8PORT-M64"}));
    QCOMPARE(dialog.DeviceType(), 1);
    QCOMPARE(dialog.findChild<QPushButton*>()->text(), QStringLiteral("确定"));
  }

  void deviceDialogSetsTheModelOnlyOnOk_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("after");
    QTest::newRow("ok") << true << 0;
    QTest::newRow("cancelled") << false << 2;
  }

  void deviceDialogSetsTheModelOnlyOnOk() {
    QFETCH(bool, ok);
    QFETCH(int, after);
    g_deviceType = 2;
    int shownWith = -1;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<DevSelect*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      shownWith = dialog->DeviceType();
      dialog->List()->setCurrentIndex(0);
      if (ok) {
        dialog->findChild<QPushButton*>()->click();
      } else {
        dialog->reject();
      }
    });
    SelectDeviceType(nullptr);
    QCOMPARE(shownWith, 2);
    QCOMPARE(g_deviceType, after);
    g_deviceType = 2;
  }
};

QTEST_MAIN(ShellWidgetsTest)
#include "ShellWidgetsTest.moc"
