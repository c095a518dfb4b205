/*
 * Hosts the earlier release's chart editor in Qt. ChartCanvasWidget is a scroll area over the
 * fixed 10000 x 20000 logical canvas: it turns viewport positions into grid points by adding the
 * scroll-bar values, hands presses, moves, releases and double clicks to the CanvasController, and
 * paints the controller's scene with its drag marks. CanvasVendrelView owns the widget and the
 * controller, sends each programming-view command id to the controller's Execute, and builds the
 * outlook-bar palette whose program folder stands in for the drawer. The widget reaches the
 * controller only through a pointer that the view sets after construction and clears on
 * destruction.
 */
#include "legacy/CanvasView.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include "editor/GridPainter.h"
#include "program/BlockKinds.h"

namespace {

// The framework's scroll steps for the canvas: a line is a hundredth of
// the area, a page a tenth.
constexpr int kLineX = kCanvasWidth / 100;
// With the 10000 x 20000 area a line is 100 by 200 pixels and a page 1000 by 2000; the auto-scroll
// and the wheel move by these same line sizes.
constexpr int kLineY = kCanvasHeight / 100;
constexpr int kPageX = kCanvasWidth / 10;
constexpr int kPageY = kCanvasHeight / 10;
// Handed to the bar as its cell width; in the bar's 64-pixel rows a 32-pixel icon leaves 24 pixels
// for the caption.
constexpr int kPaletteIconSize = 32;

// Reads the modifier state now rather than from an event, so UpdateCursor can run after any kind
// of event.
bool CtrlHeld() { return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier); }

// The right and bottom edges are left plus width and top plus height; comparing the whole widget
// with its viewport this way gives AutoScrollStep the scroll-bar strips as margins.
ScreenRect ScreenRectOf(const QWidget& widget) {
  const QPoint topLeft = widget.mapToGlobal(QPoint(0, 0));
  return {topLeft.x(), topLeft.y(), topLeft.x() + widget.width(), topLeft.y() + widget.height()};
}

}  // namespace

// Both bars stay on, so the strips between the widget's and the viewport's rectangles do not come
// and go with the content.
ChartCanvasWidget::ChartCanvasWidget(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  horizontalScrollBar()->setSingleStep(kLineX);
  verticalScrollBar()->setSingleStep(kLineY);
  horizontalScrollBar()->setPageStep(kPageX);
  verticalScrollBar()->setPageStep(kPageY);
  // The paint event covers the whole viewport with one image, so Qt need not clear it first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  scrollTimer_.setInterval(kAutoScrollMs);
  // The timer runs for the widget's whole life; each tick asks the controller, so ticks with no
  // drag in progress change nothing.
  connect(&scrollTimer_, &QTimer::timeout, this, [this] { AutoScrollTick(QCursor::pos()); });
  scrollTimer_.start();
}

// Fractions are cut off before the scroll offsets are added: viewport (10.7, 5) with the bars at
// 300 and 400 gives (310, 405).
GridPoint ChartCanvasWidget::Logical(const QPointF& point) const {
  return {static_cast<std::int64_t>(point.x()) + horizontalScrollBar()->value(),
          static_cast<std::int64_t>(point.y()) + verticalScrollBar()->value()};
}

GridPoint ChartCanvasWidget::CursorPoint() const { return Logical(viewport()->mapFromGlobal(QCursor::pos())); }

// A step of dy 1 moves the view 200 pixels down each 200 ms tick; setValue holds the value inside
// the bar's range, so the edges stop the scrolling.
void ChartCanvasWidget::AutoScrollTick(const QPoint& globalCursor) {
  if (controller_ == nullptr || !controller_->AutoScrolling()) return;
  const ScrollStep step =
      AutoScrollStep(ScreenRectOf(*this), ScreenRectOf(*viewport()), globalCursor.x(), globalCursor.y());
  if (step.dx != 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() + step.dx * kLineX);
  if (step.dy != 0) verticalScrollBar()->setValue(verticalScrollBar()->value() + step.dy * kLineY);
}

// The largest scroll value is the canvas size less the viewport: an 800-pixel-wide viewport
// scrolls 0 to 9200, so the last position shows the canvas's far edge; a viewport wider than the
// canvas gets 0 to 0.
void ChartCanvasWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  horizontalScrollBar()->setRange(0, std::max(0, kCanvasWidth - viewport()->width()));
  verticalScrollBar()->setRange(0, std::max(0, kCanvasHeight - viewport()->height()));
}

// Returns a null image while no controller is set.
QImage ChartCanvasWidget::RenderVisible(qreal scale) const {
  const GridPoint origin = Logical(QPointF(0, 0));
  const GridRect area{origin.x, origin.y, origin.x + viewport()->width(), origin.y + viewport()->height()};
  if (controller_ == nullptr) return {};
  QImage image = RenderGridArea(controller_->Scene(), area, scale);
  QPainter painter(&image);
  // Scaling then translating lets the marks be drawn in logical grid coordinates onto the
  // device-pixel image.
  painter.scale(scale, scale);
  painter.translate(double(-area.left), double(-area.top));
  // The drag marks invert what lies under them, as the selection does.
  painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  // Under this composition mode the result is the inverted destination, so the black brush only
  // gives the shape.
  if (const std::vector<GridPoint> arrow = controller_->DropArrow(); !arrow.empty()) {
    QPolygon polygon;
    for (const GridPoint& p : arrow) polygon << QPoint(int(p.x), int(p.y));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(polygon);
  }
  if (const std::optional<std::int64_t> x = controller_->ProgramMarkerX()) {
    // A bar three pixels wide centred on x, from the top of the canvas to kProgramMarkerBottom.
    painter.fillRect(QRect(int(*x) - 1, 0, 3, kProgramMarkerBottom), Qt::black);
  }
  return image;
}

// Rendering at the device pixel ratio and tagging the image with it keeps it sharp on high-density
// screens while drawImage places it at logical size.
void ChartCanvasWidget::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const qreal scale = devicePixelRatioF();
  QImage image = RenderVisible(scale);
  image.setDevicePixelRatio(scale);
  painter.drawImage(QPointF(0, 0), image);
}

// Runs after each press, move and release, so the cursor follows the controller's mouse state and
// the Ctrl key.
void ChartCanvasWidget::UpdateCursor() {
  if (controller_ == nullptr) return;
  switch (controller_->Cursor(CtrlHeld())) {
    case CanvasCursor::Move: viewport()->setCursor(Qt::DragMoveCursor); break;
    case CanvasCursor::Copy: viewport()->setCursor(Qt::DragCopyCursor); break;
    case CanvasCursor::Default: viewport()->unsetCursor(); break;
  }
}

// Taking focus here lets keyPressEvent receive the navigation keys; buttons other than left and
// right only take focus.
void ChartCanvasWidget::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (controller_ == nullptr) return;
  if (event->button() == Qt::LeftButton) controller_->OnLButtonDown(Logical(event->position()));
  if (event->button() == Qt::RightButton) controller_->OnRButtonDown(Logical(event->position()));
  UpdateCursor();
}

void ChartCanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  if (controller_ == nullptr) return;
  // buttons() holds the state during the move, since a move event reports no single button.
  controller_->OnMouseMove(Logical(event->position()), event->buttons().testFlag(Qt::LeftButton),
                           event->modifiers().testFlag(Qt::ControlModifier));
  UpdateCursor();
}

void ChartCanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (controller_ == nullptr) return;
  if (event->button() == Qt::LeftButton) {
    controller_->OnLButtonUp(Logical(event->position()), event->modifiers().testFlag(Qt::ControlModifier));
  }
  if (event->button() == Qt::RightButton) controller_->OnRButtonUp();
  UpdateCursor();
}

void ChartCanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (controller_ != nullptr && event->button() == Qt::LeftButton) {
    controller_->OnLButtonDblClk(Logical(event->position()));
  }
}

// The size of the delta is ignored: a notch and a partial high-resolution delta both move one
// 200-pixel line, and a purely horizontal wheel (vertical delta 0) scrolls down.
void ChartCanvasWidget::wheelEvent(QWheelEvent* event) {
  // One line a notch: down for a delta of 0 or less, up otherwise.
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->value() + (event->angleDelta().y() <= 0 ? kLineY : -kLineY));
  event->accept();
}

void ChartCanvasWidget::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    // Home and End move only vertically, to the top and to the largest scroll value.
    case Qt::Key_Home: verticalScrollBar()->setValue(0); return;
    case Qt::Key_End: verticalScrollBar()->setValue(verticalScrollBar()->maximum()); return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    // The base class scrolls by the line and page steps set in the constructor.
    case Qt::Key_PageDown: QAbstractScrollArea::keyPressEvent(event); return;
    // An ignored event goes on to the parent widget.
    default: event->ignore();  // Delete and the rest go to the view
  }
}

// ---- the view ----

// The canvas is the chart and the bar the palette: the current release's
// chart windows and drawer are never made.
CanvasVendrelView::CanvasVendrelView(Document* document, CVendrelDoc& program, VendrelViewHost& host,
                                     QWidget* parent)
    : CVendrelView(document, program, host, WithoutChildWindows{}, parent),
      canvasWidget_(new ChartCanvasWidget(this)),
      canvas_(program, Controller(), *this, *canvasWidget_) {
  // canvasWidget_ is declared before canvas_, so the widget exists when the controller takes it as
  // its window.
  canvasWidget_->SetController(&canvas_);
  // Every command id of the programming view is bound to Execute, which handles its own ids and
  // passes the rest on.
  for (const int id : VendrelViewController::CommandIds()) {
    OnCommand(id, [this, id] { canvas_.Execute(id); });
  }
  // The bar is made without a parent; OutBar hands it to the frame.
  BuildOutBar();
}

// canvas_ is a member and goes before the base destructor deletes the child widget, so the widget
// must not keep its pointer.
CanvasVendrelView::~CanvasVendrelView() {
  canvasWidget_->SetController(nullptr);
  // The bar lives in the frame's column; left without a parent it goes with the view.
  if (outBar_ != nullptr && outBar_->parent() == nullptr) delete outBar_.data();
}

void CanvasVendrelView::BuildOutBar() {
  // outBar_ is a QPointer: if the frame deletes the bar, it reads null, which the methods below
  // test.
  outBar_ = new COutBarCtrl([](int kind) -> const QImage& { return GridPictures::Loaded().KindIcon(kind); },
                            kPaletteIconSize);
  outBar_->SetNotify([this](int notification, int index) { return OnPaletteNotify(notification, index); });
  for (int f = 0; f < kOutBarFolderCount; ++f) {
    const OutBarFolderRow& row = EarlierPaletteTable[static_cast<std::size_t>(f)];
    outBar_->AddFolder(QString::fromUtf8(row.caption.data(), static_cast<qsizetype>(row.caption.size())));
    for (std::size_t i = 0; i < row.kinds.size(); ++i) {
      const std::int32_t kind = row.kinds[i];
      // Items of the program folder get no block name; the kind serves as their image number.
      const std::string_view name = f == kOutBarProgramFolder ? std::string_view() : GetBlockDisplayName(kind);
      outBar_->InsertItem(f, static_cast<int>(i), QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                          kind);
    }
  }
  outBar_->setCurrentIndex(0);
}

void CanvasVendrelView::resizeEvent(QResizeEvent* event) {
  CVendrelView::resizeEvent(event);
  // The canvas covers the whole view.
  canvasWidget_->setGeometry(rect());
}

// The base update runs first, then the controller's; focus goes to the canvas so the keys reach
// it.
void CanvasVendrelView::OnInitialUpdate() {
  CVendrelView::OnInitialUpdate();
  canvas_.OnInitialUpdate();
  canvasWidget_->setFocus();
  canvasWidget_->RedrawChart();
}

void CanvasVendrelView::RefreshFlowCtrl() {
  CVendrelView::RefreshFlowCtrl();
  canvasWidget_->RedrawChart();
}

// ---- the program folder ----

void CanvasVendrelView::ClearProgramDrawer() {
  if (outBar_ == nullptr) return;
  // Removes the first item as many times as the folder had items; if the bar lacks its folders
  // nothing is removed and the loop still ends.
  for (int n = outBar_->ItemCount(kOutBarProgramFolder); n > 0; --n) outBar_->RemoveSubProgramItem(0);
}

// The images are ignored: each program item shows kOutBarProgramImage and is appended at the
// folder's end.
void CanvasVendrelView::AddProgramDrawerItem(const std::string& caption, const ProgramDrawerImages&) {
  if (outBar_ != nullptr) {
    outBar_->InsertItem(kOutBarProgramFolder, outBar_->ItemCount(kOutBarProgramFolder),
                        QString::fromStdString(caption), kOutBarProgramImage);
  }
}

void CanvasVendrelView::RemoveProgramItem(int index) {
  if (outBar_ != nullptr) outBar_->RemoveSubProgramItem(index);
  // The canvas is redrawn even when the bar is gone.
  canvasWidget_->RedrawChart();
}

void CanvasVendrelView::InsertMainProgramItem(const std::string& caption, int index) {
  if (outBar_ != nullptr) {
    outBar_->InsertItem(kOutBarProgramFolder, index, QString::fromStdString(caption), kOutBarProgramImage);
  }
  canvasWidget_->RedrawChart();
}

void CanvasVendrelView::AddSubProgramItem(const std::string& caption) {
  AddProgramDrawerItem(caption, {});
  canvasWidget_->RedrawChart();
}

void CanvasVendrelView::SetProgramItemText(int index, const std::string& caption) {
  if (outBar_ != nullptr) outBar_->SetItemText(kOutBarProgramFolder, index, QString::fromStdString(caption));
  // Only the view is repainted; the chart does not show the caption.
  update();
}

// ---- the palette's notifications ----

int CanvasVendrelView::OnPaletteNotify(int notification, int index) {
  // The open folder is passed as -1 once the bar is gone.
  return ::OnPaletteNotify(notification, index, outBar_ != nullptr ? outBar_->OpenFolder() : -1, *this);
}

void CanvasVendrelView::InsertFromPalette(int code) {
  Controller().InsertFromPalette(code);
  canvasWidget_->RedrawChart();
}

void CanvasVendrelView::DropPaletteItem(int code, bool preview) {
  // The palette's notification has no point, so the drop lands where the mouse cursor is at that
  // moment.
  canvas_.DropPaletteItem(code, preview, canvasWidget_->CursorPoint());
}
