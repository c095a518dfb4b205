#pragma once

#include <filesystem>

// The per-user folder for the files the program keeps between sessions
// (default layouts, the default map, recent-file lists, ...):
// $CORVAN_DATA_DIR when set, else $XDG_DATA_HOME/CorvanVX, else
// ~/.local/share/CorvanVX. The folder is not created here.
std::filesystem::path DataFolder();
