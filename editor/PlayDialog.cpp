/*
 * Backs the record-and-play dialog. It looks for the play drive among the mounted volumes, lists
 * that drive's sound files, and keeps the chosen file and volume in an AudioModel that WriteTo
 * copies into the block. The volume source and the player come from the shared PlayDialogServices.
 * Playback goes through a MediaPreview that is made on first use and owned by the dialog; a player
 * error shows a warning and resets the buttons.
 */
#include "editor/PlayDialog.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>

#include "editor/ChoiceControls.h"
#include "editor/DialogLists.h"
#include "platform/DialogTemplate.h"
#include "platform/MessageService.h"
#include "program/Release.h"

namespace {

// Whether the block device behind a mount is removable: the kernel's flag
// of the device or of the disk it is a partition of, or a mount where the
// desktop puts hot-plugged drives.
bool IsRemovable(const QStorageInfo& volume) {
  const QString device = QString::fromUtf8(volume.device());
  // Only a /dev/ node has a kernel entry. For /dev/sdb1 the name is sdb1: the first path reads the
  // partition's own flag, and the second reaches the flag of the disk it lies on. A flag file that
  // fails to open is passed over and the next check runs.
  if (device.startsWith(QStringLiteral("/dev/"))) {
    const QString name = device.mid(5);
    for (const QString& flag : {QStringLiteral("/sys/class/block/%1/removable").arg(name),
                                QStringLiteral("/sys/class/block/%1/../removable").arg(name)}) {
      QFile file(flag);
      if (file.open(QIODevice::ReadOnly) && file.readAll().trimmed() == "1") return true;
    }
  }
  const QString root = volume.rootPath();
  return root.startsWith(QStringLiteral("/media/")) || root.startsWith(QStringLiteral("/run/media/"));
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

std::vector<Volume> StorageVolumeList::Volumes() const {
  std::vector<Volume> volumes;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    // Mounts that are not valid or not ready are left out, so the play drive is found only once it
    // can be read; name() is the volume label that FindPlayDrive compares.
    if (!volume.isValid() || !volume.isReady()) continue;
    volumes.push_back({volume.rootPath().toStdString(), volume.name().toStdString(), IsRemovable(volume)});
  }
  return volumes;
}

PlayDialogServices& PlayServices() {
  // One instance for the whole program, built on first call; fakes are put into its factories
  // before a dialog is built.
  static PlayDialogServices services;
  return services;
}

CMusic1Dialog::CMusic1Dialog(const CBlock& block, QWidget* parent)
    : BlockDialog(parent), model_(AudioModel::FromBlock(block)) {
  // The earlier release gives the dialog another title, no connection hint and the open button
  // "系统", and shows play and stop; the current release hides those two.
  const bool earlier = ActiveRelease().release == Release::Earlier;
  SetUpDialog(this, earlier ? QStringLiteral("语音播放") : QStringLiteral("录放音"), 250, 116);
  if (!earlier) {
    Place(new QLabel(QStringLiteral("(请先用USB线连接录放音，确保盘符名称为VX_PLAY)"), this), 10, 8, 232, 8);
  }
  Place(new QLabel(QStringLiteral("选择曲目:"), this), 12, 28, 46, 8);
  file_ = Place(new QComboBox(this), 60, 26, 118, 100, 1006);
  file_->setEditable(true);
  auto* open = Place(new QPushButton(earlier ? QStringLiteral("系统") : QStringLiteral("试听"), this), 188, 25, 50, 14, 1090);
  // Not auto-default, so focusing it does not make it the button that Enter presses.
  open->setAutoDefault(false);
  connect(open, &QPushButton::clicked, this, &CMusic1Dialog::OnOpenFile);
  play_ = Place(new QPushButton(QStringLiteral("播放"), this), 188, 45, 50, 14, 1170);
  stop_ = Place(new QPushButton(QStringLiteral("停止"), this), 188, 65, 50, 14, 1106);
  for (QPushButton* button : {play_, stop_}) {
    button->setAutoDefault(false);
    button->setVisible(earlier);
  }
  stop_->setEnabled(false);
  connect(play_, &QPushButton::clicked, this, &CMusic1Dialog::OnPlay);
  connect(stop_, &QPushButton::clicked, this, &CMusic1Dialog::OnStop);

  Place(new QLabel(QStringLiteral("播放音量:"), this), 12, 48, 46, 8);
  volume_ = Place(new QComboBox(this), 60, 46, 60, 120, 1154);
  std::vector<std::string> volumes;
  for (int v = 0; v <= 100; v += 10) volumes.push_back(std::to_string(v));
  FillCombo(volume_, volumes, model_.volume);
  Place(new QLabel(QStringLiteral("选择端口:"), this), 12, 68, 46, 8);
  auto* port = Place(new QComboBox(this), 60, 66, 60, 100, 1033);
  FillCombo(port, MainPortList(), AudioModel::kPort);
  port->setEnabled(false);
  AddOkButton(this, 64, 94);
  AddCancelButton(this, 136, 94);

  // The files are listed from the drive's root as found; the process's
  // working folder stays where it is.
  drive_ = FindPlayDrive(PlayServices().volumes()->Volumes());
  for (const std::string& name : ListPlayFiles(drive_)) file_->addItem(Text(name));
  // With no entry selected, the stored name is shown as edit text, so a file missing from the
  // drive still appears and is kept.
  file_->setCurrentIndex(-1);
  file_->setEditText(Text(model_.file));
}

CMusic1Dialog::~CMusic1Dialog() {
  // preview_ exists only after the first playback, so it may be null; otherwise the sound is
  // stopped before the player goes.
  if (preview_) preview_->Stop();
}

bool CMusic1Dialog::ReadControls() {
  // The edit text is taken, typed names included; it is checked only when previewing, and the
  // input is never refused.
  model_.file = file_->currentText().toStdString();
  model_.volume = ComboChoice(volume_, model_.volume);
  return true;
}

MediaPreview& CMusic1Dialog::Preview() {
  // The error callback captures this dialog, which owns the player for its whole life.
  if (!preview_) {
    preview_ = PlayServices().preview();
    preview_->onError = [this](const QString& error) { ShowPlayerError(error); };
  }
  return *preview_;
}

std::optional<QString> CMusic1Dialog::ChosenFile() {
  const QString name = file_->currentText();
  if (const auto path = PreviewFile(drive_, name.toStdString())) return Text(*path);
  Messages().Show({QStringLiteral("无法打开“%1”。").arg(name), MessageService::Icon::Warning});
  return std::nullopt;
}

void CMusic1Dialog::OnOpenFile() {
  if (const auto path = ChosenFile()) Preview().Play(*path);
}

void CMusic1Dialog::OnPlay() {
  const auto path = ChosenFile();
  if (!path) return;
  // Play and the track list stay locked until Stop or a player error calls OnStop.
  play_->setEnabled(false);
  file_->setEnabled(false);
  stop_->setEnabled(true);
  Preview().Play(*path);
}

void CMusic1Dialog::OnStop() {
  if (preview_) preview_->Stop();
  play_->setEnabled(true);
  file_->setEnabled(true);
  stop_->setEnabled(false);
}

void CMusic1Dialog::ShowPlayerError(const QString& error) {
  Messages().Show({error, MessageService::Icon::Warning});
  OnStop();
}
