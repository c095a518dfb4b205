#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program/Archive.h"

// The templates of one kind (module templates, map templates): the user's
// own in <user root>/<kind>/, written and deleted here, and the built-in
// ones in <system root>/<kind>/system/, only ever read. A template is a
// file <name>.<extension>; its name is the file's title. Names are checked
// (IsSafeFileTitle) before they become paths.
class TemplateLibrary {
 public:
  TemplateLibrary(std::filesystem::path userRoot, std::filesystem::path systemRoot, std::string_view kind,
                  std::string_view extension);

  const std::string& Extension() const { return extension_; }
  std::filesystem::path Folder(bool system) const;
  // None for a name that is no safe file title.
  std::optional<std::filesystem::path> PathOf(std::string_view name, bool system) const;

  // The names of the templates there, sorted.
  std::vector<std::string> Names(bool system) const;
  bool Exists(std::string_view name) const;
  // A user template; its folder is made when missing. False when the name
  // is unsafe or the file cannot be written.
  bool Write(std::string_view name, const Bytes& bytes) const;
  std::optional<Bytes> Read(std::string_view name, bool system) const;
  // Deletes a user template; false when it could not be deleted.
  bool Remove(std::string_view name) const;

 private:
  std::filesystem::path userFolder_;
  std::filesystem::path systemFolder_;
  std::string extension_;
};
