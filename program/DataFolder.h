#pragma once

#include <filesystem>

// The one per-user folder for the state the program keeps between runs
// (recent-file lists, default layouts, undo stacks): $CORVAN_DATA_DIR when
// set, else $XDG_DATA_HOME/CorvanVX, else ~/.local/share/CorvanVX. The
// folder is not created here. Its files are opened, read and saved only
// through UserFiles.h, which never follows a link at their names.
std::filesystem::path UserDataFolder();

// UserDataFolder() joined with a file name, the folder created when missing.
// Creating it may fail (read-only home); the path is returned all the same
// and the caller's open or write reports the failure.
std::filesystem::path UserDataFile(const std::filesystem::path& name);

// The test drivers (corvan-tool, corvan-render) read the per-user folder but
// must leave a user's state as it was: after this call the process creates
// nothing there and changes no file in it. The folder is not created,
// documents claim no undo stack files (they keep no undo), and a save of a
// per-user file (a recent list, the default layouts, the default map) writes
// nothing and counts as done. There is no way back.
void LeaveUserDataUnchanged();
bool UserDataLeftUnchanged();
