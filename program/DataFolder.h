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
