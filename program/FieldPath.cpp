#include "program/FieldPath.h"

#include <algorithm>

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Letters are compared exactly: file names here are case-sensitive, and a
// folder that differs only in case is another folder, so a link made
// relative to it would lead to another file.
bool SamePathChar(char a, char b) { return a == b || (IsSeparator(a) && IsSeparator(b)); }

// The shortest folder the relative form is made against: a drive and its
// root ("C:\") is not enough.
constexpr std::size_t kMinReferenceFolder = 4;

}  // namespace

std::string_view PathFolder(std::string_view path) {
  const auto last = std::find_if(path.rbegin(), path.rend(), IsSeparator);
  return path.substr(0, static_cast<std::size_t>(path.rend() - last));
}

std::string ResolveFieldPath(std::string_view stored, std::string_view programPath) {
  const bool absolute = stored.find(':') != std::string_view::npos || (!stored.empty() && IsSeparator(stored.front()));
  if (absolute) return std::string(stored);
  std::string resolved(PathFolder(programPath));
  resolved += stored;
  return resolved;
}

std::string MakeRelativePath(std::string_view path, std::string_view referencePath) {
  const std::string_view folder = PathFolder(referencePath);
  if (folder.size() >= kMinReferenceFolder && folder.size() <= path.size() &&
      std::equal(folder.begin(), folder.end(), path.begin(), SamePathChar)) {
    return std::string(path.substr(folder.size()));
  }
  return std::string(path);
}
