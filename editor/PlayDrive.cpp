/*
 * Turns a volume list into the play drive's root, lists its sound files and checks one name into a
 * path. std::filesystem is used with error codes, so a missing or unreadable drive gives empty
 * results rather than exceptions.
 */
#include "editor/PlayDrive.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool HasExtension(std::string_view name, std::string_view extension) {
  // The name must be longer than the extension, so ".mp3" alone does not match. Only the name's
  // letters are lowered, so extensions are passed in lower case.
  if (name.size() <= extension.size()) return false;
  const std::string_view tail = name.substr(name.size() - extension.size());
  return std::ranges::equal(tail, extension, [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
  });
}

bool IsSoundFile(std::string_view name) { return HasExtension(name, ".mp3") || HasExtension(name, ".wav"); }

}  // namespace

std::string FindPlayDrive(const std::vector<Volume>& volumes) {
  for (const Volume& volume : volumes) {
    if (volume.removable && volume.label == kPlayDriveLabel) return volume.root;
  }
  return {};
}

std::vector<std::string> ListPlayFiles(const std::string& root) {
  std::vector<std::string> mp3, wav;
  if (root.empty()) return mp3;
  std::error_code error;
  // A failed open or step ends the loop with what was gathered so far.
  for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    if (!it->is_regular_file(ignored)) continue;
    const std::string name = it->path().filename().string();
    if (HasExtension(name, ".mp3")) mp3.push_back(name);
    if (HasExtension(name, ".wav")) wav.push_back(name);
  }
  std::ranges::sort(mp3);
  std::ranges::sort(wav);
  // The sorted .wav names follow the sorted .mp3 names; b.mp3, a.WAV, A.mp3 gives A.mp3, b.mp3,
  // a.WAV.
  mp3.insert(mp3.end(), wav.begin(), wav.end());
  return mp3;
}

std::optional<std::string> PreviewFile(const std::string& root, std::string_view name) {
  if (root.empty() || name.empty() || name.find('/') != std::string_view::npos ||
      name.find('\\') != std::string_view::npos || name == "." || name == ".." || !IsSoundFile(name)) {
    return std::nullopt;
  }
  const fs::path path = fs::path(root) / fs::path(std::string(name));
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  return path.string();
}
