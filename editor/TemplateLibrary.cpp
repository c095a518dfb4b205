/*
 * Maps template names to files in a user folder and a built-in folder, and lists, tests, writes,
 * reads and deletes them there. Each operation that takes a name checks it with IsSafeFileTitle
 * and builds the file name as the name plus "." plus the extension. The built-in folder is used as
 * given. The user folder is reached only through ::UserFolder, which may refuse it, and user files
 * go through the per-user helpers UserFileNames, SaveUserFile and ReadUserFile. Names cross
 * between UTF-8 strings and paths through u8string, so the locale cannot change them.
 */
#include "editor/TemplateLibrary.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "editor/ProgramNameRules.h"
#include "program/FileBytes.h"
#include "program/UserFiles.h"

namespace fs = std::filesystem;

namespace {

// UTF-8 names to paths and back, whatever the process's locale.
fs::path PathFromUtf8(std::string_view text) { return fs::path(std::u8string(text.begin(), text.end())); }

std::string Utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

// For kind "x", user templates sit under <dataFolder>/template/x and built-in ones under
// <systemRoot>/x/system.
TemplateLibrary::TemplateLibrary(fs::path dataFolder, fs::path systemRoot, std::string_view kind,
                                 std::string_view extension, FileKind fileKind)
    : dataFolder_(std::move(dataFolder)),
      userPart_(fs::path("template") / PathFromUtf8(kind)),
      systemFolder_(std::move(systemRoot) / PathFromUtf8(kind) / "system"),
      extension_(extension),
      fileKind_(fileKind) {}

// This only joins paths; the checks on the user folder happen in UserFolder alone.
fs::path TemplateLibrary::Folder(bool system) const { return system ? systemFolder_ : dataFolder_ / userPart_; }

std::optional<fs::path> TemplateLibrary::PathOf(std::string_view name, bool system) const {
  if (!IsSafeFileTitle(name)) return std::nullopt;
  return Folder(system) / PathFromUtf8(FileName(name));
}

std::optional<fs::path> TemplateLibrary::UserFolder(bool create) const {
  if (create) {
    // The data folder itself is the user's own choice, as DataFolder.h has it.
    std::error_code ignored;
    // A failed creation is ignored here; it shows up as ::UserFolder returning none.
    fs::create_directories(dataFolder_, ignored);
  }
  return ::UserFolder(dataFolder_, userPart_, create);
}

std::vector<std::string> TemplateLibrary::Names(bool system) const {
  std::vector<std::string> files;
  if (system) {
    std::error_code error;
    // The error_code overloads end the scan quietly, so a missing system folder gives an empty
    // list instead of an exception.
    for (fs::directory_iterator it(systemFolder_, error), end; !error && it != end; it.increment(error)) {
      if (it->is_regular_file(error)) files.push_back(Utf8Of(it->path().filename()));
    }
  } else if (const std::optional<fs::path> folder = UserFolder(false)) {
    files = UserFileNames(*folder);
  }
  std::vector<std::string> names;
  const std::string suffix = "." + extension_;
  for (const std::string& file : files) {
    // The file must be longer than the suffix and end with it (case-sensitive). With extension
    // "t", ".t" is skipped and "a.t" yields "a".
    if (file.size() <= suffix.size() || !file.ends_with(suffix)) continue;
    std::string name = file.substr(0, file.size() - suffix.size());
    // Listing only safe titles means every listed name passes the check that the other operations
    // apply.
    if (IsSafeFileTitle(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool TemplateLibrary::Exists(std::string_view name) const {
  const std::optional<fs::path> folder = UserFolder(false);
  struct stat named {};
  // lstat does not follow a final link, so a link or any other entry under that name counts as
  // existing.
  return folder && IsSafeFileTitle(name) && ::lstat((*folder / PathFromUtf8(FileName(name))).c_str(), &named) == 0;
}

bool TemplateLibrary::Write(std::string_view name, const Bytes& bytes) const {
  if (!IsSafeFileTitle(name)) return false;
  const std::optional<fs::path> folder = UserFolder(true);
  // create=true makes missing folders before the write.
  return folder && SaveUserFile(*folder / PathFromUtf8(FileName(name)), bytes);
}

FileRead TemplateLibrary::Read(std::string_view name, bool system) const {
  // A refused name returns a default FileRead, which counts as unreadable.
  if (!IsSafeFileTitle(name)) return {};
  // Built-in templates are read directly; user templates are read through ReadUserFile.
  if (system) return ReadFileOfKind(systemFolder_ / PathFromUtf8(FileName(name)), fileKind_);
  const std::optional<fs::path> folder = UserFolder(false);
  if (!folder) return {};
  return ReadUserFile(*folder / PathFromUtf8(FileName(name)), fileKind_);
}

bool TemplateLibrary::Remove(std::string_view name) const {
  const std::optional<fs::path> folder = UserFolder(false);
  // unlink removes the directory entry itself, so for a link it deletes the link and not its
  // target. It fails on a directory.
  return folder && IsSafeFileTitle(name) && ::unlink((*folder / PathFromUtf8(FileName(name))).c_str()) == 0;
}
