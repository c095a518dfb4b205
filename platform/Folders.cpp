#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <filesystem>
#include <system_error>

#include "program/DataFolder.h"

QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }

QString AssetPath(const QString& name) {
  // Hundreds of files are named on the way to the first window (three
  // images for each palette item); a QDir made for each cost more than
  // everything else about naming them. The folder's part is the same for
  // every name: it is made the way QDir makes it, once per program folder.
  thread_local QString folder;
  thread_local QString assets;
  const QString current = ProgramFolder();
  if (assets.isNull() || current != folder) {
    folder = current;
    assets = QDir(current).filePath(QStringLiteral("assets/"));
  }
  return assets + name;
}

QString AssetPathBeforeApplication(const QString& name) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
  if (error) return {};
  return QDir(QString::fromStdString(program.parent_path().string())).filePath(QStringLiteral("assets/")) + name;
}

QString UserDataPath(const QString& name) {
  return QString::fromStdString(UserDataFile(name.toStdString()).string());
}
