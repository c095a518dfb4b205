// The block palette: seven drawers stacked around the open one, the item
// pictures for hover and press, the press and click notifications, and the
// scroll bar that appears only when a drawer's items do not fit.

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QtTest>
#include <memory>
#include <vector>

#include "controls/ImageEx.h"
#include "editor/DrawerCtrl.h"
#include "editor/DrawerListCtrl.h"
#include "editor/PaletteItems.h"
#include "editor/PaletteTables.h"
#include "platform/Folders.h"

namespace {

constexpr int kWidth = 163;
constexpr int kHeight = 700;
const QColor kHeaderBackground(46, 89, 138);
const QColor kOpenHeader(45, 80, 121);
const QColor kOpenBar(75, 207, 20);
const QColor kHeaderRule(72, 121, 180);
const QColor kListBackground(72, 121, 180);

struct Recorder : IDrawerCtrl, IDrawerListCtrl {
  struct Call {
    QString what;
    int a;
    int b;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;
  bool allowPress = true;

  void OnDrawerChanged(CDrawerCtrl*, int newIndex, int previousIndex) override {
    calls.push_back({QStringLiteral("changed"), newIndex, previousIndex});
  }
  bool OnItemPressing(CDrawerListCtrl*, int pressed, int previous) override {
    calls.push_back({QStringLiteral("pressing"), pressed, previous});
    return allowPress;
  }
  void OnItemClicked(CDrawerListCtrl*, int item) override { calls.push_back({QStringLiteral("clicked"), item, 0}); }
};

// The palette as the programming view builds it.
struct Palette {
  CDrawerCtrl drawer;
  std::vector<std::unique_ptr<CDrawerListCtrl>> lists;
  Recorder recorder;

  Palette() {
    drawer.resize(kWidth, kHeight);
    drawer.SetListener(&recorder);
    for (int d = 0; d < kPaletteDrawerCount; ++d) {
      lists.push_back(std::make_unique<CDrawerListCtrl>(&drawer));
      lists.back()->SetListener(&recorder);
      AddKindItems(*lists.back(), d);
      const std::string_view caption = PaletteDrawerTable[static_cast<std::size_t>(d)].caption;
      drawer.AddDrawer(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), lists.back().get());
    }
    drawer.show();
    QApplication::processEvents();
  }
  CDrawerListCtrl& List(int d) { return *lists[static_cast<std::size_t>(d)]; }
};

void SendMouse(QWidget& widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress || (type == QEvent::MouseMove && button)
                                    ? Qt::MouseButtons(Qt::LeftButton)
                                    : Qt::MouseButtons(Qt::NoButton);
  QMouseEvent event(type, QPointF(pos), widget.mapToGlobal(QPointF(pos)),
                    type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

QColor PixelOf(QWidget& widget, int x, int y) { return widget.grab().toImage().pixelColor(x, y); }

bool Near(const QColor& a, const QColor& b, int tolerance = 4) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

QString Describe(const QColor& c) { return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue()); }

// The tile colour of an icon at a point of its 48 by 48 square left of the
// picture, read from the image file itself (drawn at twice the size).
QColor TileColour(std::int32_t kind, int state) {
  const CImageEx image(AssetPath(QStringLiteral("48/") + QString::fromStdString(KindIconName(kind, state))));
  const double scale = image.Width() / 48.0;
  return image.GetBitmap().pixelColor(int(6 * scale), int(24 * scale));
}

}  // namespace

class PaletteTest : public QObject {
  Q_OBJECT

 private slots:
  void headersStackAroundTheOpenDrawer() {
    Palette palette;
    QCOMPARE(palette.drawer.GetDrawerCount(), 7);
    QCOMPARE(palette.drawer.GetOpenDrawer(), 0);
    palette.drawer.OpenDrawer(3);
    QCOMPARE(palette.recorder.calls, (std::vector<Recorder::Call>{{QStringLiteral("changed"), 3, 0}}));
    // Headers 0 to 3 at the top on a 29-pixel pitch, 4 to 6 at the bottom.
    const int tops[] = {2, 31, 60, 89, 612, 641, 670};
    const QImage shot = palette.drawer.grab().toImage();
    for (int i = 0; i < 7; ++i) {
      const QColor fill = i == 3 ? kOpenHeader : kHeaderBackground;
      QVERIFY2(Near(shot.pixelColor(150, tops[i] + 3), fill, 0), qPrintable(QString::number(i)));
      QVERIFY2(Near(shot.pixelColor(150, tops[i] + 27), kHeaderRule, 0), qPrintable(QString::number(i)));
    }
    QVERIFY(Near(shot.pixelColor(5, tops[3] + 5), kOpenBar, 0));
    // The open list fills the space between.
    QCOMPARE(palette.List(3).geometry(), QRect(2, 117, kWidth - 4, 494));
    QVERIFY(palette.List(3).isVisible());
    QVERIFY(!palette.List(0).isVisible());

    // Opening the last drawer moves every header to the top.
    palette.drawer.OpenDrawer(6);
    const QImage last = palette.drawer.grab().toImage();
    for (int i = 0; i < 7; ++i) QVERIFY(Near(last.pixelColor(150, 2 + 29 * i + 27), kHeaderRule, 0));
    QCOMPARE(palette.List(6).geometry(), QRect(2, 204, kWidth - 4, 494));
  }

  void clickingAHeaderOpensItsDrawerOnce() {
    Palette palette;
    palette.drawer.OpenDrawer(3);
    palette.recorder.calls.clear();
    SendMouse(palette.drawer, QEvent::MouseMove, QPoint(80, 650));
    QCOMPARE(palette.drawer.GetHoveredHeader(), 5);
    QVERIFY(Near(PixelOf(palette.drawer, 150, 641 + 3), kOpenHeader, 0));  // the hovered header is lit
    SendMouse(palette.drawer, QEvent::MouseButtonPress, QPoint(80, 650), Qt::LeftButton);
    SendMouse(palette.drawer, QEvent::MouseButtonRelease, QPoint(80, 650), Qt::LeftButton);
    QCOMPARE(palette.drawer.GetOpenDrawer(), 5);
    // The open drawer's header, clicked again, sends nothing.
    const int openTop = 2 + 29 * 5;
    SendMouse(palette.drawer, QEvent::MouseButtonPress, QPoint(80, openTop + 10), Qt::LeftButton);
    palette.drawer.OpenDrawer(5);
    QCOMPARE(palette.recorder.calls, (std::vector<Recorder::Call>{{QStringLiteral("changed"), 5, 3}}));
    // Leaving the control clears the hover.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&palette.drawer, &leave);
    QCOMPARE(palette.drawer.GetHoveredHeader(), -1);
  }

  void hoverAndPressedImagesSwitch() {
    Palette palette;
    CDrawerListCtrl& list = palette.List(0);
    const std::int32_t kind = PaletteDrawerTable[0].kinds[1];
    const QColor normal = TileColour(kind, ICON_NORMAL);
    const QColor hover = TileColour(kind, ICON_HOVER);
    const QColor pressed = TileColour(kind, ICON_PRESSED);
    QVERIFY(!Near(normal, hover, 10) && !Near(normal, pressed, 10) && !Near(hover, pressed, 10));
    // Item 1 spans y 79 to 157; with the scroll bar its icon is centred in
    // the 143 pixels left of it, at x 47.
    const QPoint probe(47 + 6, 79 + 24);
    auto shows = [&](const QColor& expected) {
      const QColor seen = PixelOf(list, probe.x(), probe.y());
      if (Near(seen, expected)) return true;
      qWarning("item 1 shows %s, expected %s", qPrintable(Describe(seen)), qPrintable(Describe(expected)));
      return false;
    };
    QVERIFY(shows(normal));
    SendMouse(list, QEvent::MouseMove, QPoint(70, 100));
    QCOMPARE(list.State().Hovered(), 1);
    QVERIFY(shows(hover));
    SendMouse(list, QEvent::MouseButtonPress, QPoint(70, 100), Qt::LeftButton);
    QVERIFY(shows(pressed));
    // Held down, the press stays on its item while the mouse moves on; the
    // release reports the pressed item wherever it happens.
    SendMouse(list, QEvent::MouseMove, QPoint(70, 260), Qt::LeftButton);
    QVERIFY(shows(pressed));
    SendMouse(list, QEvent::MouseButtonRelease, QPoint(70, 260), Qt::LeftButton);
    QVERIFY(shows(hover));
    QCOMPARE(palette.recorder.calls,
             (std::vector<Recorder::Call>{{QStringLiteral("pressing"), 1, -1}, {QStringLiteral("clicked"), 1, 0}}));
    // Leaving the list shows every item plainly again.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&list, &leave);
    QVERIFY(shows(normal));
  }

  void pressesThatEndWithoutAClick() {
    struct Case {
      const char* what;
      bool allowPress;
      bool leaveBeforeRelease;
      std::vector<Recorder::Call> calls;
    };
    const Case cases[] = {
        {"the listener refuses the press", false, false, {{QStringLiteral("pressing"), 2, -1}}},
        {"released after the mouse left the items", true, true, {{QStringLiteral("pressing"), 2, -1}}},
    };
    for (const Case& c : cases) {
      Palette palette;
      palette.recorder.allowPress = c.allowPress;
      CDrawerListCtrl& list = palette.List(0);
      SendMouse(list, QEvent::MouseMove, QPoint(70, 200));
      SendMouse(list, QEvent::MouseButtonPress, QPoint(70, 200), Qt::LeftButton);
      if (c.leaveBeforeRelease) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&list, &leave);
      }
      SendMouse(list, QEvent::MouseButtonRelease, QPoint(70, 200), Qt::LeftButton);
      QVERIFY2(palette.recorder.calls == c.calls, c.what);
      QVERIFY2(!list.State().Pressed(), c.what);
    }
  }

  void scrollBarOnlyWhenItemsOverflow() {
    Palette palette;
    // Seventeen sensors do not fit into 494 pixels.
    QVERIFY(palette.List(0).ScrollBarShown());
    QCOMPARE(palette.List(0).findChild<QScrollBar*>()->geometry(), QRect(kWidth - 4 - 16, 0, 16, 494));
    // Three delays do: no bar, and the icons centred in the whole width.
    palette.drawer.OpenDrawer(4);
    CDrawerListCtrl& delays = palette.List(4);
    QVERIFY(!delays.ScrollBarShown());
    const QImage shot = delays.grab().toImage();
    const int iconLeft = (kWidth - 4 - 48) / 2;
    QVERIFY(!Near(shot.pixelColor(iconLeft + 6, 1 + 24), kListBackground, 10));
    QVERIFY(Near(shot.pixelColor(iconLeft - 4, 1 + 24), kListBackground, 0));
    // Items added until they overflow bring the bar; removing them hides it.
    for (int i = 0; i < 4; ++i) delays.AddItem(QStringLiteral("x"), KindIconNames(14));
    QVERIFY(delays.ScrollBarShown());
    delays.RemoveItem(0);
    delays.RemoveItem(0);
    QVERIFY(!delays.ScrollBarShown());
  }

  void wheelScrollsTheOpenListOneLine() {
    Palette palette;
    CDrawerListCtrl& list = palette.List(0);
    palette.drawer.ScrollOpenDrawer(-120);
    palette.drawer.ScrollOpenDrawer(-120);
    QApplication::processEvents();
    QCOMPARE(list.State().ScrollPos(), 100);
    QCOMPARE(list.findChild<QScrollBar*>()->value(), 100);
    palette.drawer.ScrollOpenDrawer(120);
    QApplication::processEvents();
    QCOMPARE(list.State().ScrollPos(), 50);
    // A drawer whose items fit does not scroll.
    palette.drawer.OpenDrawer(4);
    palette.drawer.ScrollOpenDrawer(-120);
    QApplication::processEvents();
    QCOMPARE(palette.List(4).State().ScrollPos(), 0);
  }

  void programDrawerItems() {
    Palette palette;
    CDrawerListCtrl& programs = palette.List(kProgramDrawer);
    programs.RemoveAll();
    programs.AddItem(QStringLiteral("子程序1"), SubProgramIconNames());
    programs.InsertMainProgramItem(QStringLiteral("主程序"), 0);
    programs.InsertMainProgramItem(QStringLiteral("主程序2"), 9);  // past the end: appended
    programs.SetItemText(1, QStringLiteral("计数"));
    QCOMPARE(programs.GetItemCount(), 3);
    QCOMPARE(programs.GetItemText(0), QStringLiteral("主程序"));
    QCOMPARE(programs.GetItemText(1), QStringLiteral("计数"));
    QCOMPARE(programs.GetItemText(2), QStringLiteral("主程序2"));
    programs.RemoveItem(0);
    programs.RemoveItem(5);  // no such item
    QCOMPARE(programs.GetItemCount(), 2);
    QCOMPARE(programs.GetItemText(0), QStringLiteral("计数"));
  }
};

QTEST_MAIN(PaletteTest)
#include "PaletteTest.moc"
