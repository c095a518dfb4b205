#pragma once

#include <QString>

// Read-only data the program ships sits beside the executable; writable
// state goes to the per-user data folder.
QString ProgramFolder();
// A file of the "assets" folder beside the executable.
QString AssetPath(const QString& name);
// The same name before the application object exists to give the program
// folder: the folder of the executable's real path, where Qt finds it too.
// Empty when the system does not say where the executable is.
QString AssetPathBeforeApplication(const QString& name);
// A file in the per-user data folder (the folder is created when missing);
// read and write it only through program/UserFiles.h.
QString UserDataPath(const QString& name);
