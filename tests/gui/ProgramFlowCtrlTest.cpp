// The flow-chart control as a window: real mouse events turn into the
// owner's notifications, and the painted chart shows the lit, hovered,
// selected and ghost colours where the layout puts its connectors and boxes.
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "controls/ImageEx.h"
#include "editor/ChartImageNames.h"
#include "editor/FlowDrawing.h"
#include "editor/ProgramFlowCtrl.h"
#include "platform/Folders.h"
#include "tests/editor/ChartTestSupport.h"

namespace PFI = ProgramFlowCtrlInter;

namespace {

using Events = std::vector<std::string>;

// Joins the recorded notifications with "; " so a whole sequence is checked by one QCOMPARE; for
// example {"selection 1", "click 1"} becomes "selection 1; click 1", and no events give an empty
// string.
QString Joined(const Events& events) {
  QStringList lines;
  for (const std::string& event : events) lines << QString::fromStdString(event);
  return lines.join(QStringLiteral("; "));
}

// QColor::fromRgba reads the value as ARGB and keeps its alpha, so the control's colour constants
// compare directly against grabbed pixels.
QColor Rgb(PFI::Argb colour) { return QColor::fromRgba(colour); }

// A colour blended over white with the given alpha.
QColor OverWhite(const QColor& colour, double alpha) {
  // Each channel is c·alpha + 255·(1 − alpha), rounded. For example, channel 0 at alpha 128/255
  // (about 0.502) gives round(255 × 0.498) = 127. The result is an opaque colour.
  const auto blend = [alpha](int c) { return static_cast<int>(std::lround(c * alpha + 255 * (1 - alpha))); };
  return QColor(blend(colour.red()), blend(colour.green()), blend(colour.blue()));
}

// Only red, green and blue are compared, and alpha is ignored. The tolerance absorbs the rounding
// in OverWhite and in the painter's own blending.
bool Near(const QColor& a, const QColor& b, int tolerance = 2) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Formats the colour as "r,g,b" for the failure message of QVERIFY2.
QByteArray Describe(const QColor& c) { return QByteArray::number(c.red()) + "," + QByteArray::number(c.green()) + "," + QByteArray::number(c.blue()); }

// Program 0: start 0, A 1, if 2 (then: B 3; else: placeholder 4), join 5, end 6.
struct ChartWindow {
  // Each program is held through a unique_ptr, so its address stays put while the vector grows;
  // the control and the listener keep raw pointers to it.
  std::vector<std::unique_ptr<BlockList>> lists;
  // Holds the programs' addresses, ending in nullptr; it starts as just the terminator.
  std::vector<const BlockList*> names{nullptr};
  RecordingListener listener;
  CProgramFlowCtrl control;
  CBlock *a = nullptr, *b = nullptr, *ifBlock = nullptr;

  // The listener is set before any program is added so that every notification reaches it. The
  // window is shown and events are processed before the test reads layout or pixels.
  ChartWindow() {
    control.resize(800, 600);
    control.SetListener(&listener);
    ProgramBuilder p;
    a = &p.Add(BLOCK_FORWARD);
    // The if takes condition "1" and fills only its then-branch with B, so its else-branch stays
    // empty.
    ifBlock = &p.If("1", [&] { b = &p.Add(BLOCK_TURN); });
    Add(p.Finish());
    control.show();
    QApplication::processEvents();
  }

  // Each new program goes in front of the trailing nullptr so the list stays terminated.
  void Add(BlockList program) {
    lists.push_back(std::make_unique<BlockList>(std::move(program)));
    names.insert(names.end() - 1, lists.back().get());
    // The listener's pointer is taken again after every insert, because the insert may reallocate
    // the vector and leave an earlier data() dangling.
    listener.programs = names.data();
    control.AddProgram(lists.back().get());
    // The layout is recalculated after adding the program so the new column has positions before
    // anything is hit-tested or painted.
    control.RecalcLayout();
  }

  const ProgramFlowController& C() const { return control.Controller(); }

  // The root is checked first because FindLayout is only asked for blocks below it. The result is
  // dereferenced, so the block must belong to program 0.
  const PFI::BlockLayout& LayoutOf(const CBlock* block) const {
    const auto& root = C().Programs()[0]->root;
    return root->block == block ? *root : *root->FindLayout(block);
  }

  // A chart point of column `column` in client pixels.
  QPoint Client(int column, int x, int y) const {
    // The column's start is added in chart units before converting, and the client point is
    // truncated toward zero.
    const PFI::PointF client = C().ChartToClient(C().ColumnStart(column) + x, y);
    return {static_cast<int>(client.x), static_cast<int>(client.y)};
  }
  QPoint Client(int x, int y) const { return Client(0, x, y); }

  // The centre of a layout's box.
  QPoint BoxCentre(const PFI::BlockLayout& layout, int column = 0) const {
    // The box rectangle is relative to the layout's origin. Its centre uses integer division, so a
    // box from 0 to 31 gives 15.
    const auto [x, y] = Origin(layout);
    const PFI::ChartRect box = layout.GetIconRect();
    return Client(column, x + (box.left + box.right) / 2, y + (box.top + box.bottom) / 2);
  }

  // A point a fraction of the way down the connector's first vertical leg.
  QPoint OnVerticalLeg(const PFI::Ligature& connector, double fraction) const {
    // Horizontal legs only move x to their end, so y stays at startY until the first vertical leg.
    // For startY 10, a leg ending at 50 and a fraction of 0.25, the point is at y 10 + 10 = 20. A
    // connector without a vertical leg yields QPoint(0, 0).
    const auto [x, y] = Origin(*connector.owner);
    int atX = connector.startX;
    int atY = connector.startY;
    for (const PFI::LigatureSegment& leg : connector.legs) {
      if (leg.vertical) return Client(x + atX, y + atY + static_cast<int>((leg.end - atY) * fraction));
      atX = leg.end;
    }
    return {};
  }

  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    // The event carries both the local point and its global mapping. sendEvent delivers it at
    // once, so the listener has the result when Mouse returns.
    QMouseEvent event(type, QPointF(at), control.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&control, &event);
  }
  void Move(QPoint at, bool leftHeld) {
    Mouse(QEvent::MouseMove, at, Qt::NoButton, leftHeld ? Qt::LeftButton : Qt::NoButton);
  }
  void Press(QPoint at) {
    // The pointer is moved to the point first, so the control has seen it there before the button
    // goes down, as it would with a real mouse.
    Move(at, false);
    Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  }
  void Release(QPoint at) { Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
  // Presses on a point and drags to another, releasing there.
  void Drag(QPoint from, QPoint to) {
    Press(from);
    // The first 12-pixel move is past the eight-pixel threshold, so the drag has begun before the
    // pointer reaches the target.
    Move(from + QPoint(0, 12), true);
    Move(to, true);
    Release(to);
  }

  // The widget is rendered into an image, so its pixels can be read without reading the screen.
  QImage Grab() { return control.grab().toImage(); }
};

}  // namespace

class ProgramFlowCtrlTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Every pixel test below compares against colours drawn over the generated box images. This
    // check stops the run early if those images are absent.
    QVERIFY2(!CImageEx(AssetPath(QString::fromUtf8(kActionBoxImage.data()))).IsNull(), "the chart images are generated");
  }

  void aBoxClickSelectsAndHighlights() {
    ChartWindow chart;
    const PFI::BlockLayout& a = chart.LayoutOf(chart.a);
    QTest::mouseClick(&chart.control, Qt::LeftButton, {}, chart.BoxCentre(a));
    // Block 1 is A in the program described above. A single click both selects it and reports the
    // click, in that order.
    QCOMPARE(Joined(chart.listener.Take()), QStringLiteral("selection 1; click 1"));
    // Inside A's area beside its box: the selected fill; its left edge: the frame.
    const auto [x, y] = Origin(a);
    const QImage image = chart.Grab();
    // This point is three pixels in from the left edge of A's area, which lies a.left to the left
    // of its origin. It is expected to show the selected fill at alpha 128 over white, while the
    // edge pixel itself is exactly the frame colour.
    const QPoint fill = chart.Client(x - a.left + 3, y + 5);
    const QColor fillColour = image.pixelColor(fill);
    QVERIFY2(Near(fillColour, OverWhite(Rgb(PFI::kSelectedFill), 128 / 255.0)), Describe(fillColour));
    QCOMPARE(image.pixelColor(chart.Client(x - a.left, y + 5)), Rgb(PFI::kSelectedFrame));
    QTest::mouseDClick(&chart.control, Qt::LeftButton, {}, chart.BoxCentre(a));
    // Take has already emptied the earlier events, so only the double-click notification is
    // expected here.
    QCOMPARE(Joined(chart.listener.Take()), QStringLiteral("double 1"));
  }

  void aConnectorClickLightsItAndPlacesTheMarker() {
    ChartWindow chart;
    const PFI::BlockLayout& ifLayout = chart.LayoutOf(chart.ifBlock);
    // The check below confirms that the last connector is the one leading round the empty
    // else-branch.
    const PFI::Ligature& elseRound = *ifLayout.connectors.back();  // round the empty else-branch
    QCOMPARE(elseRound.branchBlock, chart.ifBlock->m_pElse);
    const QPoint quarter = chart.OnVerticalLeg(elseRound, 0.25);

    chart.Move(quarter, false);
    // Hovering alone paints the hover colour on the connector, with no notification.
    QCOMPARE(chart.Grab().pixelColor(quarter), Rgb(PFI::kHoverConnector));

    QTest::mouseClick(&chart.control, Qt::LeftButton, {}, quarter);
    // Program 0, the if block 2 and the else placeholder 4, numbered as in the program comment
    // above.
    QCOMPARE(Joined(chart.listener.Take()), QStringLiteral("insert 0 2 4"));
    QCOMPARE(chart.C().InsertionConnector(), &elseRound);
    // The pointer is moved far off the chart so the connector loses its hover colour and shows the
    // lit colour.
    chart.Move(chart.Client(-500, -500), false);
    const QImage image = chart.Grab();
    QCOMPARE(image.pixelColor(quarter), Rgb(PFI::kLitConnector));
    // The "+" sits on the marker, halfway down the leg: white at its centre.
    const auto [x, y] = Origin(ifLayout);
    // Leg 0 is horizontal and ends at the vertical leg's x, and leg 1's marker gives the y. The
    // extra pixel to the right lands on the white of the "+".
    const QPoint marker = chart.Client(x + elseRound.legs[0].end, y + elseRound.legs[1].marker) + QPoint(1, 0);
    const QColor centre = image.pixelColor(marker);
    QVERIFY2(centre.red() > 200 && centre.green() > 200 && centre.blue() > 200, Describe(centre));
  }

  void aDragStartsAfterMoreThanEightPixels() {
    ChartWindow chart;
    const QPoint a = chart.BoxCentre(chart.LayoutOf(chart.a));
    chart.Press(a);
    // Eight pixels on each axis does not start a drag, even though the straight-line distance is
    // about 11.3. Nine pixels on one axis does, so the threshold is per axis.
    chart.Move(a + QPoint(8, -8), true);
    QVERIFY(!chart.C().Dragging());
    chart.Move(a + QPoint(0, 9), true);
    QVERIFY(chart.C().Dragging());
    chart.Release(a + QPoint(0, 9));
    QVERIFY(!chart.C().Dragging());
  }

  void dropsOnConnectorsAndOffTheChart() {
    ChartWindow chart;
    const QPoint a = chart.BoxCentre(chart.LayoutOf(chart.a));
    const PFI::Ligature& thenEntry = *chart.LayoutOf(chart.ifBlock).connectors.front();
    chart.Drag(a, chart.OnVerticalLeg(thenEntry, 0.25));
    // The press on A reports its selection and click before the drop. The drop names program 0,
    // the if block 2 and block B 3 as the then-entry target.
    QCOMPARE(Joined(chart.listener.Take()), QStringLiteral("selection 1; click 1; drop 0 2 3"));
    chart.Drag(a, QPoint(700, 500));
    // A drop off the chart still reports, with a dash for each missing target. A is already
    // selected, so only the drop is expected.
    QCOMPARE(Joined(chart.listener.Take()), QStringLiteral("drop 0 - -"));
  }

  void draggingAColumnMovesTheProgram() {
    ChartWindow chart;
    ProgramBuilder second("主程序2");
    chart.Add(second.Finish());
    const QPoint start = chart.BoxCentre(*chart.C().Programs()[0]->root);
    // Past the second column's centre: the program moves behind it.
    chart.Drag(start, chart.Client(1, chart.C().Programs()[1]->Width() - 5, 40));
    QCOMPARE(Joined(chart.listener.Take()), QStringLiteral("selection 0; click 0; moved 0 2"));
  }

  void theGhostOfADragIsFaint() {
    ChartWindow chart;
    const PFI::BlockLayout& a = chart.LayoutOf(chart.a);
    const QPoint centre = chart.BoxCentre(a);
    chart.Press(centre);
    // This 12-pixel move starts the drag, as in the threshold test.
    chart.Move(centre + QPoint(0, 12), true);
    const QPoint far(700, centre.y() + 12);
    chart.Move(far, true);
    // The box moved by (700 - its centre x, 0).
    // The ghost follows the mouse: the box's centre pixel at 0.3 over the background.
    const QImage box = CImageEx(AssetPath(QString::fromUtf8(kActionBoxImage.data()))).GetBitmap().convertToFormat(QImage::Format_ARGB32);
    // The sample is taken 8 pixels below the image centre, matching the probe 8 pixels below the
    // ghost's centre. The expected colour uses 0.3 times the image's own alpha, with a tolerance
    // of 3.
    const QColor inside = box.pixelColor(box.width() / 2, box.height() / 2 + 8);
    const QColor probe = chart.Grab().pixelColor(700, centre.y() + 8);
    QVERIFY2(Near(probe, OverWhite(inside, 0.3 * inside.alphaF()), 3), Describe(probe) + " against " + Describe(inside));
    // The button is released so the drag ends before the window is destroyed.
    chart.Release(far);
  }

  void zoomAndTheWheel() {
    ChartWindow chart;
    chart.control.SetZoom(0.05);
    // A zoom below the minimum is clamped to 0.1.
    QCOMPARE(chart.C().Zoom(), 0.1);
    chart.control.SetZoom(1.0);
    // A 400×200 window is shorter than the chart at zoom 1, so the vertical scroll bar becomes
    // enabled.
    chart.control.resize(400, 200);
    QApplication::processEvents();
    QVERIFY(chart.C().VerticalScroll().enabled);
    chart.control.ScrollByWheel(-120);
    chart.control.ScrollByWheel(-120);
    // Two notches of −120 scroll down twice, to 40, so one notch is worth 20.
    QCOMPARE(chart.C().VerticalScroll().position, 40);
    // Half a notch waits for the other half.
    for (int i = 0; i < 2; ++i) {
      // An angle delta of 60 is half a notch up. The first one leaves the position at 40, and the
      // second completes a notch and brings it to 20.
      QWheelEvent wheel(QPointF(100, 100), chart.control.mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 60),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(&chart.control, &wheel);
      QCOMPARE(chart.C().VerticalScroll().position, i == 0 ? 40 : 20);
    }
  }

  void aScrolledPaintShowsWhatTheWholeChartShows() {
    ChartWindow chart;
    // The fixed test program is removed so that only this larger chart is shown.
    chart.control.RemoveAllPrograms();
    // Nested loops and branches with information boxes, in a small window.
    ProgramBuilder p;
    for (int i = 0; i < 3; ++i) {
      p.Loop(BLOCK_FOR, [&] {
        p.If("通用变量1>0", [&] { p.Add(BLOCK_TURN), p.Loop(BLOCK_WHILE, [&] { p.Add(BLOCK_FAN); }); },
             [&] { p.Add(BLOCK_TOUCH), p.Add(BLOCK_DELAY); });
        p.Loop(BLOCK_DO, [&] { p.Add(BLOCK_ASSIGN); });
      });
    }
    chart.Add(p.Finish());
    chart.control.SetShowAllInformation(true);
    // This small window needs both scroll bars once every information box is shown.
    chart.control.resize(216, 316);
    QApplication::processEvents();
    // This is the reference image, taken at scale 1 so its pixels line up one-to-one with the
    // scroll positions.
    const QImage whole = chart.control.RenderWholeChart(1.0);
    QVERIFY(chart.C().VerticalScroll().enabled && chart.C().HorizontalScroll().enabled);
    QScrollBar* bars[2] = {};
    // The orientation test picks the slot: bars[1] is vertical and bars[0] is horizontal.
    for (QScrollBar* bar : chart.control.findChildren<QScrollBar*>()) bars[bar->orientation() == Qt::Vertical] = bar;
    QVERIFY(bars[0] != nullptr && bars[1] != nullptr);
    // Across every part of the column, in steps finer than a box.
    for (int v = 0; v <= bars[1]->maximum(); v += 157) {
      bars[1]->setSliderPosition(v);
      for (int h = 0; h <= bars[0]->maximum(); h += 17) {
        bars[0]->setSliderPosition(h);
        // The controller's scroll positions equal the slider values, which is why the reference
        // image is cut at (h, v).
        QCOMPARE(chart.C().HorizontalScroll().position, h);
        QCOMPARE(chart.C().VerticalScroll().position, v);
        const QImage window = chart.Grab().copy(0, 0, 200, 300);
        // QImage comparison needs equal formats, so the reference is converted to the grab's
        // format.
        QCOMPARE(window, whole.copy(h, v, 200, 300).convertToFormat(window.format()));
      }
    }
  }

  void highDensityScreensGetDevicePixels() {
    ChartWindow chart;
    const QImage one = chart.control.RenderWholeChart(1.0);
    const QImage two = chart.control.RenderWholeChart(2.0);
    // At scale 2 the image is exactly twice as wide and twice as high.
    QCOMPARE(two.size(), one.size() * 2);
    // A connector two pixels wide is four device pixels wide, all of its colour.
    const PFI::Ligature& elseRound = *chart.LayoutOf(chart.ifBlock).connectors.back();
    const auto [x, y] = Origin(*elseRound.owner);
    // Chart coordinates are shifted by 30 and doubled into device pixels. For example, x + end =
    // 100 gives x 260, and the loop checks pixels 259 to 262.
    const int legX = (30 + x + elseRound.legs[0].end) * 2;
    // The probe sits 20 chart pixels below the connector's start, which is still on its first
    // vertical leg.
    const int legY = (30 + y + elseRound.startY + 20) * 2;
    for (int dx = -1; dx <= 2; ++dx) QCOMPARE(two.pixelColor(legX + dx, legY), Rgb(PFI::kConnector));
  }
};

// Creates the application object and runs each private slot of the test in turn.
QTEST_MAIN(ProgramFlowCtrlTest)
#include "ProgramFlowCtrlTest.moc"
