#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>

#include "program/DataFolder.h"

QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }

QString AssetPath(const QString& name) { return QDir(ProgramFolder()).filePath(QStringLiteral("assets/") + name); }

QString UserDataPath(const QString& name) {
  return QString::fromStdString(UserDataFile(name.toStdString()).string());
}
