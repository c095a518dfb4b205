#include "editor/TemplateLibrary.h"

#include <algorithm>
#include <system_error>

#include "editor/ProgramNameRules.h"
#include "program/FileBytes.h"

namespace fs = std::filesystem;

namespace {

// UTF-8 names to paths and back, whatever the process's locale.
fs::path PathFromUtf8(std::string_view text) { return fs::path(std::u8string(text.begin(), text.end())); }

std::string Utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

TemplateLibrary::TemplateLibrary(fs::path userRoot, fs::path systemRoot, std::string_view kind, std::string_view extension)
    : userFolder_(std::move(userRoot) / PathFromUtf8(kind)),
      systemFolder_(std::move(systemRoot) / PathFromUtf8(kind) / "system"),
      extension_(extension) {}

fs::path TemplateLibrary::Folder(bool system) const { return system ? systemFolder_ : userFolder_; }

std::optional<fs::path> TemplateLibrary::PathOf(std::string_view name, bool system) const {
  if (!IsSafeFileTitle(name)) return std::nullopt;
  return Folder(system) / PathFromUtf8(std::string(name) + "." + extension_);
}

std::vector<std::string> TemplateLibrary::Names(bool system) const {
  std::vector<std::string> names;
  std::error_code error;
  const std::string suffix = "." + extension_;
  for (fs::directory_iterator it(Folder(system), error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::string file = Utf8Of(it->path().filename());
    if (file.size() <= suffix.size() || !file.ends_with(suffix)) continue;
    std::string name = file.substr(0, file.size() - suffix.size());
    if (IsSafeFileTitle(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool TemplateLibrary::Exists(std::string_view name) const {
  const auto path = PathOf(name, false);
  std::error_code error;
  return path && fs::exists(*path, error);
}

bool TemplateLibrary::Write(std::string_view name, const Bytes& bytes) const {
  const auto path = PathOf(name, false);
  if (!path) return false;
  std::error_code error;
  fs::create_directories(userFolder_, error);
  return ReplaceFileContents(*path, bytes);
}

std::optional<Bytes> TemplateLibrary::Read(std::string_view name, bool system) const {
  const auto path = PathOf(name, system);
  if (!path) return std::nullopt;
  return ReadFileBytes(*path);
}

bool TemplateLibrary::Remove(std::string_view name) const {
  const auto path = PathOf(name, false);
  std::error_code error;
  return path && fs::remove(*path, error) && !error;
}
