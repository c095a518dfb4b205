/*
 * Wraps a DrawerListState in a Qt widget and draws its items. Each item holds a caption and a
 * picture for each icon state. Every change to the list goes through ItemsChanged, which passes
 * the new count to the state, fits the child scroll bar to it and repaints. Mouse events go to the
 * state, which decides hover and press. The widget repaints when the state asks, consults the
 * listener before a press and reports the click after release. Scroll requests arrive from the
 * bar's actions or through OnVScroll; the state clamps the position, and the bar is then set back
 * to it.
 */
#include "editor/DrawerListCtrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/Folders.h"

// The default listener accepts every press and ignores the rest, so a listener overrides only the
// calls it needs.
bool IDrawerListCtrl::OnItemPressing(CDrawerListCtrl*, int, int) { return true; }
void IDrawerListCtrl::OnReserved(int, int, int) {}
void IDrawerListCtrl::OnItemClicked(CDrawerListCtrl*, int) {}

namespace {

const QColor kListBackground(72, 121, 180);

}  // namespace

// Mouse tracking lets hover follow the mouse with no button held, and paintEvent fills the whole
// rectangle, so Qt need not erase it first.
CDrawerListCtrl::CDrawerListCtrl(QWidget* parent) : QWidget(parent), font_(font()) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The bar starts hidden; SyncScrollBar shows it only once the state finds that the items
  // overflow.
  scrollBar_ = new QScrollBar(Qt::Vertical, this);
  scrollBar_->setSingleStep(DrawerListState::kLineStep);
  scrollBar_->hide();
  // The wheel goes past the bar to the palette's owner, which scrolls the
  // open drawer one line per step.
  scrollBar_->installEventFilter(this);
  // When actionTriggered fires, the bar has already moved its slider position but not its value,
  // so OnScrollAction can replace the bar's own step with the state's.
  connect(scrollBar_, &QScrollBar::actionTriggered, this, &CDrawerListCtrl::OnScrollAction);
}

// An empty name leaves that state's image unloaded; each non-empty name is joined onto the palette
// icon folder.
CDrawerListCtrl::ItemData CDrawerListCtrl::MakeItem(const QString& caption, const IconNames& images) const {
  ItemData item;
  item.caption = caption;
  const QString folder =
      QString::fromUtf8(kPaletteIconFolder.data(), static_cast<qsizetype>(kPaletteIconFolder.size()));
  for (int state = 0; state < kIconStateCount; ++state) {
    const std::string& name = images[static_cast<std::size_t>(state)];
    if (!name.empty()) item.images[state].Load(AssetPath(folder + QString::fromStdString(name)));
  }
  return item;
}

int CDrawerListCtrl::AddItem(const QString& caption, const QString& normalImage, const QString& hoverImage,
                             const QString& pressedImage) {
  return AddItem(caption, IconNames{normalImage.toStdString(), hoverImage.toStdString(), pressedImage.toStdString()});
}

int CDrawerListCtrl::AddItem(const QString& caption, const IconNames& images) {
  items_.push_back(MakeItem(caption, images));
  ItemsChanged();
  // After push_back the new item is the last one, at count minus one.
  return GetItemCount() - 1;
}

void CDrawerListCtrl::InsertMainProgramItem(const QString& caption, int index) {
  // The clamp sends a negative index to the front, and any index past the end appends.
  const auto at = items_.begin() + std::clamp(index, 0, GetItemCount());
  items_.insert(at, MakeItem(caption, MainProgramIconNames()));
  ItemsChanged();
}

void CDrawerListCtrl::RemoveItem(int index) {
  // An out-of-range index is ignored, here and in SetItemText and GetItemText.
  if (index < 0 || index >= GetItemCount()) return;
  items_.erase(items_.begin() + index);
  ItemsChanged();
}

void CDrawerListCtrl::SetItemText(int index, const QString& caption) {
  if (index < 0 || index >= GetItemCount()) return;
  items_[static_cast<std::size_t>(index)].caption = caption;
  // A caption change leaves the count alone, so a repaint is enough and the scroll bar is not
  // touched.
  update();
}

void CDrawerListCtrl::RemoveAll() {
  items_.clear();
  ItemsChanged();
}

QString CDrawerListCtrl::GetItemText(int index) const {
  if (index < 0 || index >= GetItemCount()) return {};
  return items_[static_cast<std::size_t>(index)].caption;
}

bool CDrawerListCtrl::ScrollBarShown() const { return !scrollBar_->isHidden(); }

void CDrawerListCtrl::ItemsChanged() {
  // The count must reach the state first, because SyncScrollBar reads the state's visibility,
  // range and position.
  state_.SetItemCount(GetItemCount());
  SyncScrollBar();
  update();
}

void CDrawerListCtrl::SyncScrollBar() {
  if (!state_.ScrollBarVisible()) {
    scrollBar_->hide();
    return;
  }
  const PixelRect bar = state_.ScrollBarRect();
  scrollBar_->setGeometry(bar.x, bar.y, bar.width, bar.height);
  scrollBar_->setRange(0, state_.ScrollMax());
  // The page step is only the thumb's size here; page clicks still move by the state's kPageStep
  // through OnScrollAction.
  scrollBar_->setPageStep(state_.ClientHeight());
  scrollBar_->setValue(state_.ScrollPos());
  scrollBar_->show();
}

void CDrawerListCtrl::OnScrollAction(int action) {
  using Action = DrawerListState::ScrollAction;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      OnVScroll(Action::LineUp);
      break;
    case QAbstractSlider::SliderSingleStepAdd:
      OnVScroll(Action::LineDown);
      break;
    case QAbstractSlider::SliderPageStepSub:
      OnVScroll(Action::PageUp);
      break;
    case QAbstractSlider::SliderPageStepAdd:
      OnVScroll(Action::PageDown);
      break;
    case QAbstractSlider::SliderToMinimum:
      OnVScroll(Action::Thumb, 0);
      break;
    case QAbstractSlider::SliderToMaximum:
      OnVScroll(Action::Thumb, state_.ScrollMax());
      break;
    default:
      // Drags and other slider moves take the position the bar has just moved to.
      OnVScroll(Action::Thumb, scrollBar_->sliderPosition());
      break;
  }
  // The bar moves by our steps, not by its own.
  scrollBar_->setSliderPosition(state_.ScrollPos());
}

void CDrawerListCtrl::OnVScroll(DrawerListState::ScrollAction action, int thumbPos) {
  // Scroll refuses when the bar is hidden or the clamped target equals the current position; then
  // nothing is repainted.
  if (!state_.Scroll(action, thumbPos)) return;
  scrollBar_->setValue(state_.ScrollPos());
  update();
}

void CDrawerListCtrl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kListBackground);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font_);
  painter.setPen(Qt::white);
  for (int i = 0; i < GetItemCount(); ++i) {
    const int top = state_.ItemTop(i);
    // Items lying wholly above or below the client are skipped; for example, at position 91 item 0
    // spans -90 to -12 and is not drawn.
    if (top >= height() || top + DrawerListState::kItemHeight <= 0) continue;
    const ItemData& item = items_[static_cast<std::size_t>(i)];
    const CImageEx& image = item.images[state_.ImageOf(i)];
    const PixelRect icon = state_.IconRect(i);
    // The image is drawn scaled from its own size into the 48 by 48 icon box.
    DrawImageEx(painter, image, icon.x, icon.y, icon.width, icon.height, image.Width(), image.Height(), 1.0);
    const PixelRect caption = state_.CaptionRect(i);
    painter.drawText(QRect(caption.x, caption.y, caption.width, caption.height),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, item.caption);
  }
}

void CDrawerListCtrl::resizeEvent(QResizeEvent*) {
  state_.SetClientSize(width(), height());
  SyncScrollBar();
}

void CDrawerListCtrl::mouseMoveEvent(QMouseEvent* event) {
  // While a press is held, MouseMove returns false and leaves the hovered item where it was.
  if (state_.MouseMove(event->position().toPoint().y())) update();
}

void CDrawerListCtrl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The press first updates the hover from its own position, so a press with no earlier move still
  // finds its item.
  mouseMoveEvent(event);
  const int candidate = state_.PressCandidate();
  if (candidate < 0) return;
  // A listener that returns false leaves no press in progress, so the following release reports
  // nothing.
  if (listener_ && !listener_->OnItemPressing(this, candidate, DrawerListState::kPreviousItem)) return;
  // Until the button comes up, the mouse goes to this list wherever it is.
  state_.BeginPress();
  update();
}

void CDrawerListCtrl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Empty means no press was on; -1 still repaints to clear the pressed picture but sends no
  // click.
  const std::optional<int> clicked = state_.Release();
  if (!clicked) return;
  update();
  if (*clicked >= 0 && listener_) listener_->OnItemClicked(this, *clicked);
}

void CDrawerListCtrl::leaveEvent(QEvent*) {
  // MouseLeave always clears the hover, so a press whose mouse has left releases as -1.
  if (state_.MouseLeave()) update();
}

bool CDrawerListCtrl::eventFilter(QObject* watched, QEvent* event) {
  // Returning true keeps the bar from scrolling by itself, and the ignored flag lets Qt pass the
  // wheel on to the parent widgets.
  if (watched == scrollBar_ && event->type() == QEvent::Wheel) {
    event->ignore();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
