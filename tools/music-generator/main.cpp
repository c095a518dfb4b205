// Writes the note and buzzer sounds, "music/<number>.wav", into the folder
// beside the executables.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "simulation/NoteTable.h"
#include "tools/music-generator/NoteWave.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: corvan-music-generator OUTPUT-FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  // Called without an error_code, so a folder that cannot be created throws instead of returning a
  // code.
  std::filesystem::create_directories(folder / "music");
  for (const std::int32_t number : SoundFileNumbers()) {
    const auto bytes = NoteWaveBytes(number);
    // Each file is truncated and written whole. The stream state after the write tells whether it
    // worked, and the first failure ends the program with 1.
    std::ofstream file(SoundFilePath(folder, number), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      std::cerr << "cannot write " << SoundFilePath(folder, number) << '\n';
      return 1;
    }
  }
  return 0;
}
