/*
 * Builds a toolbar of picture buttons and separators, all drawn on one background colour. For each
 * command id the bar holds a set of four images: normal, hot, pressed and disabled. Each button
 * keeps only its action's id and looks its set up at every paint, so SetButtonImages can change
 * the pictures after the buttons exist. Buttons follow their action's enabled state and trigger it
 * when clicked, and the bar's proxy style paints the bar itself in that colour with no spacing
 * between items.
 */
#include "controls/CorvanToolBar.h"

#include <QAction>
#include <QPainter>
#include <QStyleOption>

#include "controls/ToolbarTables.h"
#include "platform/DeferredStyleIcons.h"
#include "platform/Folders.h"

namespace {

// The separator: a narrow strip with the separator image centred on it.
class ToolbarSeparator : public QWidget {
 public:
  ToolbarSeparator(const CImageEx* image, QWidget* parent) : QWidget(parent), image_(image) {
    // Every separator draws the bar's single separator_ image through a pointer rather than
    // loading its own copy.
    setFixedSize(12, CCorvanToolBar::kButtonSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), CCorvanToolBar::kBackground);
    const int w = image_->Width();
    // The image is centred across the strip, 2 pixels from the top.
    DrawImageEx(painter, *image_, (width() - w) / 2, 2, w, image_->Height(), w, image_->Height(), 1.0);
  }

 private:
  const CImageEx* image_;
};

}  // namespace

CCorvanToolBar::CCorvanToolBar(QWidget* parent) : QToolBar(parent) {
  separator_.Load(AssetPath(QString::fromUtf8(kToolbarSeparatorImage)));
  setMovable(true);
  setFloatable(false);
  setContextMenuPolicy(Qt::PreventContextMenu);
  setIconSize(QSize(30, 30));
  // The handle's dots are drawn on the bar's colour too.
  QPalette look = palette();
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base}) look.setColor(role, kBackground);
  setPalette(look);
  auto* style = new CorvanToolBarStyle;
  // The style is parented to the bar, so it is deleted along with the bar.
  style->setParent(this);
  setStyle(style);
}

// On the application's kind of style, whose standard icons (the extension
// arrow) are read only when drawn.
CorvanToolBarStyle::CorvanToolBarStyle() : QProxyStyle(new DeferredIconStyle) {}

int CorvanToolBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  switch (metric) {
    // A one-pixel frame and no item margin or spacing, so buttons and separators sit edge to edge.
    case PM_ToolBarFrameWidth:
      return 1;
    case PM_ToolBarItemMargin:
    case PM_ToolBarItemSpacing:
      return 0;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

void CorvanToolBarStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
  // The bar's own background is filled flat in kBackground instead of with the base style's look.
  if (element == CE_ToolBar) {
    painter->fillRect(option->rect, CCorvanToolBar::kBackground);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void CCorvanToolBar::AddButton(QAction* action) { addWidget(new CorvanToolButton(this, action, this)); }

void CCorvanToolBar::AddSeparator() { addWidget(new ToolbarSeparator(&separator_, this)); }

void CCorvanToolBar::SetButtonImages(const QString& normal, const QString& hot, const QString& pressed,
                                     const QString& disabled, int id) {
  auto images = std::make_shared<ButtonImages>();
  const QString names[] = {normal, hot, pressed, disabled};
  for (int i = 0; i < 4; ++i) {
    // An empty name leaves the image for that state unloaded.
    if (!names[i].isEmpty()) images->state[i].Load(AssetPath(names[i]));
  }
  // This replaces any earlier set for the id. The buttons must be repainted because they hold no
  // copy of the images.
  images_.insert(id, std::move(images));
  update();
  for (QWidget* child : findChildren<CorvanToolButton*>()) child->update();
}

const CCorvanToolBar::ButtonImages* CCorvanToolBar::ImagesOf(int id) const {
  auto found = images_.constFind(id);
  return found != images_.constEnd() ? found->get() : nullptr;
}

CorvanToolButton::CorvanToolButton(const CCorvanToolBar* bar, QAction* action, QWidget* parent)
    : QAbstractButton(parent), bar_(bar), action_(action), id_(action->data().toInt()) {
  setFocusPolicy(Qt::NoFocus);
  // The tips are copied once here; Sync follows only the enabled state.
  setToolTip(action->toolTip());
  setStatusTip(action->statusTip());
  connect(this, &QAbstractButton::clicked, action_, [this] { action_->trigger(); });
  connect(action_, &QAction::changed, this, &CorvanToolButton::Sync);
  Sync();
}

void CorvanToolButton::Sync() {
  setEnabled(action_->isEnabled());
  update();
}

QSize CorvanToolButton::sizeHint() const { return {CCorvanToolBar::kButtonSize, CCorvanToolBar::kButtonSize}; }

int CorvanToolButton::ImageState() const {
  // Disabled wins over pressed or checked, which win over hot; the result is index 3, 2, 1 or 0
  // into the image set.
  if (!isEnabled()) return 3;
  if (isDown() || (action_->isCheckable() && action_->isChecked())) return 2;
  return hot_ ? 1 : 0;
}

void CorvanToolButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), CCorvanToolBar::kBackground);
  const CCorvanToolBar::ButtonImages* images = bar_->ImagesOf(id_);
  // When the id has no images, the button shows only the background.
  if (images == nullptr) return;
  const CImageEx& image = images->state[ImageState()];
  const int w = image.Width(), h = image.Height();
  DrawImageEx(painter, image, (width() - w) / 2, (height() - h) / 2, w, h, w, h, 1.0);
}

void CorvanToolButton::enterEvent(QEnterEvent* event) {
  // hot_ selects the hot image while the mouse is over the button.
  hot_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void CorvanToolButton::leaveEvent(QEvent* event) {
  hot_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}
