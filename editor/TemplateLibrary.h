#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program/Archive.h"
#include "program/FileBytes.h"

// The templates of one kind (module templates, map templates): the user's
// own in <data folder>/template/<kind>/, written and deleted here, and the
// built-in ones in <system root>/<kind>/system/, only ever read. A template
// is a file <name>.<extension>; its name is the file's title. Names are
// checked (IsSafeFileTitle) before they become paths. The user's folders
// and files are per-user files (program/UserFiles.h): a link planted at any
// of them is refused, never followed.
class TemplateLibrary {
 public:
  // The templates' files are of `fileKind` (program/FileKind.h).
  TemplateLibrary(std::filesystem::path dataFolder, std::filesystem::path systemRoot, std::string_view kind,
                  std::string_view extension, FileKind fileKind);

  const std::string& Extension() const { return extension_; }
  std::filesystem::path Folder(bool system) const;
  // None for a name that is no safe file title.
  std::optional<std::filesystem::path> PathOf(std::string_view name, bool system) const;

  // The names of the templates there, sorted.
  std::vector<std::string> Names(bool system) const;
  // Whether anything holds the user template's name.
  bool Exists(std::string_view name) const;
  // A user template; its folders are made when missing. False when the
  // name is unsafe or the file cannot be written.
  bool Write(std::string_view name, const Bytes& bytes) const;
  // Unreadable as well for a name that is unsafe or leads to no template.
  FileRead Read(std::string_view name, bool system) const;
  // Deletes a user template; false when it could not be deleted.
  bool Remove(std::string_view name) const;

 private:
  // The user's folder below the data folder; none when it is missing (and
  // not to be made) or refused.
  std::optional<std::filesystem::path> UserFolder(bool create) const;
  std::string FileName(std::string_view name) const { return std::string(name) + "." + extension_; }

  std::filesystem::path dataFolder_;
  std::filesystem::path userPart_;  // below the data folder
  std::filesystem::path systemFolder_;
  std::string extension_;
  FileKind fileKind_;
};
