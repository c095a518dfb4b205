#pragma once

#include <string>
#include <string_view>

// The path of the field file linked to a program file is stored relative to
// the program file's folder when it lies inside it, else in full. Stored
// paths may use either separator, "/" or "\"; both are read as the same.
// These helpers keep the separators they are given.

// The folder part of a path, up to and including its last separator; empty
// when the path has none.
std::string_view PathFolder(std::string_view path);

// The stored path itself when it is absolute (it holds a drive colon or
// starts with a separator), else the folder of the program file's path
// followed by it; the stored path alone when that path has no folder.
std::string ResolveFieldPath(std::string_view stored, std::string_view programPath);

// The rest of `path` after the folder of `referencePath` when that folder
// is at least 4 characters long and begins `path`; otherwise `path` as it
// is. Paths compare exactly apart from the separators.
std::string MakeRelativePath(std::string_view path, std::string_view referencePath);
