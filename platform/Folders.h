#pragma once

#include <QString>

// Read-only data the program ships sits beside the executable; writable
// state goes to the per-user data folder.
QString ProgramFolder();
// A file of the "assets" folder beside the executable.
QString AssetPath(const QString& name);
// A file in the per-user data folder (the folder is created when missing);
// read and write it only through program/UserFiles.h.
QString UserDataPath(const QString& name);
