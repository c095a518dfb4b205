#pragma once

#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "platform/ColourDialogs.h"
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
    // The text is taken out on its own: g++ 12 sees a copied optional
    // QString as maybe uninitialised.
    const bool chosen = choices.front().has_value();
    const QString choice = choices.front().value_or(QString());
    choices.pop_front();
    if (!chosen) return std::nullopt;
    return choice;
  }

  std::deque<std::optional<QString>> choices;
  std::vector<Request> requests;
};

// A colour chooser that returns scripted choices (nothing: cancelled) and
// records the colour each was opened with.
class ScriptedColourDialogs : public ColourDialogService {
 public:
  std::optional<std::uint32_t> Choose(std::uint32_t initial) override {
    opened.push_back(initial);
    if (choices.empty()) return std::nullopt;
    auto choice = choices.front();
    choices.pop_front();
    return choice;
  }

  std::deque<std::optional<std::uint32_t>> choices;
  std::vector<std::uint32_t> opened;
};

// Installs the scripted services for the lifetime of the guard.
class ScriptedServices {
 public:
  ScriptedServices() {
    auto messages = std::make_unique<ScriptedMessages>();
    auto dialogs = std::make_unique<ScriptedFileDialogs>();
    auto colours = std::make_unique<ScriptedColourDialogs>();
    this->messages = messages.get();
    this->dialogs = dialogs.get();
    this->colours = colours.get();
    previousMessages_ = SetMessageService(std::move(messages));
    previousDialogs_ = SetFileDialogService(std::move(dialogs));
    previousColours_ = SetColourDialogService(std::move(colours));
  }
  ~ScriptedServices() {
    SetMessageService(std::move(previousMessages_));
    SetFileDialogService(std::move(previousDialogs_));
    SetColourDialogService(std::move(previousColours_));
  }
  ScriptedServices(const ScriptedServices&) = delete;
  ScriptedServices& operator=(const ScriptedServices&) = delete;

  ScriptedMessages* messages;
  ScriptedFileDialogs* dialogs;
  ScriptedColourDialogs* colours;

 private:
  std::unique_ptr<MessageService> previousMessages_;
  std::unique_ptr<FileDialogService> previousDialogs_;
  std::unique_ptr<ColourDialogService> previousColours_;
};
