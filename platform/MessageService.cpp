#include "platform/MessageService.h"

#include <QMessageBox>
#include <QPointer>

namespace {

QPointer<QWidget> g_owner;

class BoxMessageService : public MessageService {
 public:
  Answer Show(const Box& box) override {
    QMessageBox dialog(IconOf(box.icon), box.caption, box.text, ButtonsOf(box.buttons), g_owner.data());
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
