#pragma once

#include <QString>
#include <memory>

class QWidget;

// Modal message boxes. Every box carries the caption "CorvanVX" unless the
// caller names another. Tests replace the service with a scripted one so
// that no test blocks on a modal box.
class MessageService {
 public:
  enum class Icon { None, Information, Question, Warning, Stop };
  enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel };
  enum class Answer { Ok, Yes, No, Cancel };

  struct Box {
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    QString caption = QStringLiteral("CorvanVX");
    // The default button for YesNo boxes: Yes unless set to No.
    bool defaultNo = false;
  };

  virtual ~MessageService() = default;
  virtual Answer Show(const Box& box) = 0;

  // Shorthands for the common boxes.
  void Inform(const QString& text) { Show({text, Icon::None, Buttons::Ok}); }
  void Stop(const QString& text) { Show({text, Icon::Stop, Buttons::Ok}); }
  Answer Ask(const QString& text, Buttons buttons) { return Show({text, Icon::Question, buttons}); }
};

// The process's message service (a QMessageBox one unless replaced).
MessageService& Messages();
// Replaces the service; returns the previous one.
std::unique_ptr<MessageService> SetMessageService(std::unique_ptr<MessageService> service);
// The window that owns modal boxes and dialogs (the main frame once it exists).
void SetDialogOwner(QWidget* owner);
QWidget* DialogOwner();
