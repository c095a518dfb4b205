#include "editor/ProgramFlowCtrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <array>
#include <cmath>

#include "editor/ChartImageNames.h"
#include "platform/Folders.h"

namespace PFI = ProgramFlowCtrlInter;

namespace {

QString Asset(std::string_view name) { return AssetPath(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))); }

PFI::ImageSize SizeOf(const CImageEx* image) { return {image->Width(), image->Height()}; }

// The sizes of the box pictures (program, loop, sensor, action), which set every box's size.
PFI::BoxImageSizes BoxSizesOf(const std::array<const CImageEx*, 4>& boxes) {
  return {SizeOf(boxes[0]), SizeOf(boxes[1]), SizeOf(boxes[2]), SizeOf(boxes[3])};
}

// One wheel notch.
constexpr int kWheelStep = 120;

}  // namespace

namespace ProgramFlowCtrlInter {

// The picture files a chart draws: the four box backgrounds and the shared
// resources. The charts alive at one time share one set, and so read each
// file once: a program view has two charts, the main programs' and the
// subprograms'.
class ChartPictureFiles {
 public:
  ChartPictureFiles()
      : programBox_(Asset(kProgramBoxImage)),
        loopBox_(Asset(kLoopBoxImage)),
        sensorBox_(Asset(kSensorBoxImage)),
        actionBox_(Asset(kActionBoxImage)),
        pictures_{{&programBox_, &loopBox_, &sensorBox_, &actionBox_}, &resources_} {}

  static std::shared_ptr<const ChartPictureFiles> Shared() {
    static std::weak_ptr<const ChartPictureFiles> living;
    std::shared_ptr<const ChartPictureFiles> files = living.lock();
    if (files == nullptr) {
      files = std::make_shared<const ChartPictureFiles>();
      living = files;
    }
    return files;
  }

  const ChartPictures& Pictures() const { return pictures_; }

 private:
  GdiResource resources_;
  CImageEx programBox_;
  CImageEx loopBox_;
  CImageEx sensorBox_;
  CImageEx actionBox_;
  ChartPictures pictures_;
};

}  // namespace ProgramFlowCtrlInter

CProgramFlowCtrl::CProgramFlowCtrl(QWidget* parent)
    : QWidget(parent),
      files_(PFI::ChartPictureFiles::Shared()),
      pictures_(files_->Pictures()),
      control_(*this),
      horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  control_.SetBoxImageSizes(BoxSizesOf(pictures_.boxes));
  for (QScrollBar* bar : {horizontal_, vertical_}) {
    const bool isVertical = bar == vertical_;
    connect(bar, &QScrollBar::actionTriggered, this, [this, isVertical](int action) { OnScrollAction(isVertical, action); });
  }
  ScrollBarsChanged();
}

CProgramFlowCtrl::~CProgramFlowCtrl() = default;

void CProgramFlowCtrl::SetBackground(const QColor& colour) { control_.SetBackground(colour.rgba()); }

QImage CProgramFlowCtrl::RenderWholeChart(qreal devicePixelRatio) const {
  control_.RecalcLayout();
  const double zoom = control_.Zoom();
  const QSize size(static_cast<int>(std::ceil((control_.TotalWidth() + 2 * ProgramFlowController::kMargin) * zoom)),
                   static_cast<int>(std::ceil((control_.MaxHeight() + 2 * ProgramFlowController::kMargin) * zoom)));
  QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatio);
  QPainter painter(&image);
  PFI::QtChartCanvas canvas(painter, pictures_);
  control_.PaintWholeChart(canvas);
  return image;
}

// Window events.

void CProgramFlowCtrl::paintEvent(QPaintEvent*) {
  const int width = control_.ChartAreaWidth();
  const int height = control_.ChartAreaHeight();
  QPainter window(this);
  // The corner between the two scroll bars.
  window.fillRect(rect(), palette().window());
  if (width <= 0 || height <= 0) return;
  // Painted off screen first, in device pixels, so that lines and text stay crisp.
  const qreal ratio = devicePixelRatioF();
  QImage buffer(QSize(width, height) * ratio, QImage::Format_ARGB32_Premultiplied);
  buffer.setDevicePixelRatio(ratio);
  {
    QPainter painter(&buffer);
    PFI::QtChartCanvas canvas(painter, pictures_);
    control_.PaintChart(canvas);
  }
  window.drawImage(QPoint(0, 0), buffer);
}

void CProgramFlowCtrl::resizeEvent(QResizeEvent*) {
  const int bar = ProgramFlowController::kScrollBarSize;
  horizontal_->setGeometry(0, height() - bar, std::max(0, width() - bar), bar);
  vertical_->setGeometry(width() - bar, 0, bar, std::max(0, height() - bar));
  control_.OnSize(width(), height());
}

void CProgramFlowCtrl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  control_.OnMouseMove(at.x(), at.y(), event->buttons() & Qt::LeftButton);
}

void CProgramFlowCtrl::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) control_.OnLButtonDown(at.x(), at.y());
  if (event->button() == Qt::RightButton) control_.OnRButtonDown(at.x(), at.y());
}

void CProgramFlowCtrl::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) control_.OnLButtonUp(at.x(), at.y());
  if (event->button() == Qt::RightButton) control_.OnRButtonUp(at.x(), at.y());
}

void CProgramFlowCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) control_.OnLButtonDblClk(at.x(), at.y());
  if (event->button() == Qt::RightButton) control_.OnRButtonDown(at.x(), at.y());
}

void CProgramFlowCtrl::wheelEvent(QWheelEvent* event) {
  // One scroll step per notch; fine-grained wheels add up to notches.
  wheelRemainder_ += event->angleDelta().y();
  while (std::abs(wheelRemainder_) >= kWheelStep) {
    const int step = wheelRemainder_ > 0 ? kWheelStep : -kWheelStep;
    control_.ScrollByWheel(step);
    wheelRemainder_ -= step;
  }
  event->accept();
}

// What the controller asks of the window.

void CProgramFlowCtrl::InvalidateChart() { update(0, 0, control_.ChartAreaWidth(), control_.ChartAreaHeight()); }

// The chart captures the mouse only between a press and its release, when
// it already belongs to this window.
void CProgramFlowCtrl::SetMouseCapture(bool) {}

void CProgramFlowCtrl::ScrollBarsChanged() {
  const auto sync = [](QScrollBar* bar, const ScrollBarState& state) {
    const QSignalBlocker blocker(bar);
    bar->setRange(0, state.MaxPosition());
    bar->setPageStep(std::max(1, state.page));
    bar->setSingleStep(50);
    bar->setValue(state.position);
    bar->setEnabled(state.enabled);
  };
  sync(horizontal_, control_.HorizontalScroll());
  sync(vertical_, control_.VerticalScroll());
}

void CProgramFlowCtrl::OnScrollAction(bool vertical, int action) {
  QScrollBar* bar = vertical ? vertical_ : horizontal_;
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: control_.OnScroll(vertical, ScrollAction::LineDown); break;
    case QAbstractSlider::SliderSingleStepSub: control_.OnScroll(vertical, ScrollAction::LineUp); break;
    case QAbstractSlider::SliderPageStepAdd: control_.OnScroll(vertical, ScrollAction::PageDown); break;
    case QAbstractSlider::SliderPageStepSub: control_.OnScroll(vertical, ScrollAction::PageUp); break;
    case QAbstractSlider::SliderMove:
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum:
      control_.OnScroll(vertical, ScrollAction::Thumb, bar->sliderPosition());
      break;
    default: return;
  }
  // The slider takes the controller's position instead of its own step.
  const ScrollBarState& state = vertical ? control_.VerticalScroll() : control_.HorizontalScroll();
  bar->setSliderPosition(state.position);
}

PFI::BoxImageSizes ChartBoxImageSizes() {
  // Named only: a picture's size comes from its header while its pixels are unread.
  const CImageEx program(Asset(kProgramBoxImage));
  const CImageEx loop(Asset(kLoopBoxImage));
  const CImageEx sensor(Asset(kSensorBoxImage));
  const CImageEx action(Asset(kActionBoxImage));
  return BoxSizesOf({&program, &loop, &sensor, &action});
}

WindowlessProgramFlow::WindowlessProgramFlow(const PFI::BoxImageSizes& boxSizes) : control_(*this) {
  control_.SetBoxImageSizes(boxSizes);
}

WindowlessProgramFlow::~WindowlessProgramFlow() = default;
