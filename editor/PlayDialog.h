#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "editor/BlockDialog.h"
#include "editor/DisplayDialogModels.h"
#include "editor/PlayDrive.h"
#include "platform/SoundModule.h"

class QComboBox;
class QPushButton;

// The mounted volumes as the system reports them.
class StorageVolumeList : public VolumeList {
 public:
  std::vector<Volume> Volumes() const override;
};

// What the record-and-play dialog uses from its surroundings: the volumes
// and the player. Tests put fakes in.
struct PlayDialogServices {
  std::function<std::unique_ptr<VolumeList>()> volumes = [] { return std::make_unique<StorageVolumeList>(); };
  std::function<std::unique_ptr<MediaPreview>()> preview = MakeMediaPreview;
};
PlayDialogServices& PlayServices();

// The record-and-play block: a sound file on the drive labelled
// "VX_PLAY", the volume, and the port, always P8. "试听" plays the file
// inside the program; the files are listed without changing the process's
// working folder.
class CMusic1Dialog : public BlockDialog {
  Q_OBJECT

 public:
  CMusic1Dialog(const CBlock& block, QWidget* parent);
  ~CMusic1Dialog() override;
  void WriteTo(CBlock& block) const override { model_.WriteTo(block); }

  void OnOpenFile();  // "试听"
  void OnPlay();      // "播放"
  void OnStop();      // "停止"
  const std::string& PlayDrive() const { return drive_; }

 protected:
  bool ReadControls() override;

 private:
  // The chosen file's path, or nothing with a message.
  std::optional<QString> ChosenFile();
  MediaPreview& Preview();
  void ShowPlayerError(const QString& error);

  AudioModel model_;
  std::string drive_;
  QComboBox* file_;
  QComboBox* volume_;
  QPushButton* play_;
  QPushButton* stop_;
  std::unique_ptr<MediaPreview> preview_;
};
