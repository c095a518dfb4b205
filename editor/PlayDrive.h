#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The record-and-play module shows up as a removable drive labelled
// "VX_PLAY"; its sound files lie in the drive's root.
inline constexpr std::string_view kPlayDriveLabel = "VX_PLAY";

struct Volume {
  std::string root;   // the folder the volume is mounted on
  std::string label;  // its volume label
  bool removable = false;
};

// The mounted volumes, in the order the system lists them.
class VolumeList {
 public:
  virtual ~VolumeList() = default;
  virtual std::vector<Volume> Volumes() const = 0;
};

// The root of the first removable volume labelled exactly "VX_PLAY";
// empty when there is none.
std::string FindPlayDrive(const std::vector<Volume>& volumes);

// The names of the ".mp3" files in the root, then of the ".wav" files,
// the extension in any case, each group in name order.
std::vector<std::string> ListPlayFiles(const std::string& root);

// The path of a file to preview: only a plain name (no folder part) of an
// existing ".mp3" or ".wav" file in the play drive's root; nothing for any
// other name or without a play drive.
std::optional<std::string> PreviewFile(const std::string& root, std::string_view name);
