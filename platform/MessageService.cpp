#include "platform/MessageService.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>

namespace {

QPointer<QWidget> g_owner;

// Beside the caption a title bar holds the window's icon and its close,
// maximise and minimise buttons; window managers draw the caption in a bold
// font.
constexpr int kTitleBarButtonsWidth = 150;

// A box with a short text is narrower than its title bar needs, and the
// window manager then cuts the caption ("Cor… VX"). A spacer across the
// box's grid makes it at least that wide; QMessageBox sizes itself from its
// layout's minimum width whenever it is shown.
void KeepTitleWhole(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  QFont titleFont = box.font();
  titleFont.setBold(true);
  const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarButtonsWidth;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

class BoxMessageService : public MessageService {
 public:
  Answer Show(const Box& box) override {
    QMessageBox dialog(IconOf(box.icon), box.caption, box.text, ButtonsOf(box.buttons), g_owner.data());
    KeepTitleWhole(dialog);
    if (box.buttons == Buttons::YesNo || box.buttons == Buttons::YesNoCancel) {
      dialog.setDefaultButton(box.defaultNo ? QMessageBox::No : QMessageBox::Yes);
    }
    switch (dialog.exec()) {
      case QMessageBox::Yes:
        return Answer::Yes;
      case QMessageBox::No:
        return Answer::No;
      case QMessageBox::Cancel:
        return Answer::Cancel;
      default:
        return box.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
  }

 private:
  static QMessageBox::Icon IconOf(Icon icon) {
    switch (icon) {
      case Icon::Information:
        return QMessageBox::Information;
      case Icon::Question:
        return QMessageBox::Question;
      case Icon::Warning:
        return QMessageBox::Warning;
      case Icon::Stop:
        return QMessageBox::Critical;
      case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
  }
  static QMessageBox::StandardButtons ButtonsOf(Buttons buttons) {
    switch (buttons) {
      case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
      case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
      case Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
  }
};

std::unique_ptr<MessageService>& Service() {
  static std::unique_ptr<MessageService> service = std::make_unique<BoxMessageService>();
  return service;
}

}  // namespace

MessageService& Messages() { return *Service(); }

std::unique_ptr<MessageService> SetMessageService(std::unique_ptr<MessageService> service) {
  std::swap(Service(), service);
  return service;
}

void SetDialogOwner(QWidget* owner) { g_owner = owner; }
QWidget* DialogOwner() { return g_owner.data(); }
