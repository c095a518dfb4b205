#pragma once

#include <QStringList>
#include <deque>
#include <optional>

#include "platform/FileDialogs.h"
#include "platform/MessageService.h"

// A message service that answers from a script and records every box, so
// that no test blocks on a modal box. Without a scripted answer a box gets
// its first button (OK or Yes).
class ScriptedMessages : public MessageService {
 public:
  Answer Show(const Box& box) override {
    shown.append(box.text);
    captions.append(box.caption);
    if (answers.empty()) return box.buttons == Buttons::Ok || box.buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::deque<Answer> answers;
  QStringList shown;
  QStringList captions;
};

// File dialogs that return scripted choices (nothing: cancelled).
class ScriptedFileDialogs : public FileDialogService {
 public:
  std::optional<QString> Choose(const Request& request) override {
    requests.push_back(request);
    if (choices.empty()) return std::nullopt;
    auto choice = choices.front();
    choices.pop_front();
    return choice;
  }

  std::deque<std::optional<QString>> choices;
  std::vector<Request> requests;
};

// Installs both scripted services for the lifetime of the guard.
class ScriptedServices {
 public:
  ScriptedServices() {
    auto messages = std::make_unique<ScriptedMessages>();
    auto dialogs = std::make_unique<ScriptedFileDialogs>();
    this->messages = messages.get();
    this->dialogs = dialogs.get();
    previousMessages_ = SetMessageService(std::move(messages));
    previousDialogs_ = SetFileDialogService(std::move(dialogs));
  }
  ~ScriptedServices() {
    SetMessageService(std::move(previousMessages_));
    SetFileDialogService(std::move(previousDialogs_));
  }
  ScriptedServices(const ScriptedServices&) = delete;
  ScriptedServices& operator=(const ScriptedServices&) = delete;

  ScriptedMessages* messages;
  ScriptedFileDialogs* dialogs;

 private:
  std::unique_ptr<MessageService> previousMessages_;
  std::unique_ptr<FileDialogService> previousDialogs_;
};
