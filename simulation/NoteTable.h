#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

// Pitch 0 is a rest; pitches 1 to 28 are four octaves of seven natural
// notes. A value is both the note's frequency in hertz and the number of
// its sound file.
inline constexpr int kPitchCount = 29;
inline constexpr std::array<std::int32_t, kPitchCount> NoteFrequencyTable{
    0,   131, 147, 165, 176, 196,  220,  247,  262,  296,  328,  349,  392,  440, 494,
    523, 587, 659, 698, 784, 880,  987,  1046, 1174, 1318, 1396, 1568, 1760, 1975};

// The buzzer's sound file number.
inline constexpr std::int32_t kBuzzerSoundNumber = 5000;

// The frequency a music item plays: the table's value, or for a sharp the
// truncated mean of it and the next pitch's. A pitch outside the table is
// a rest; the top pitch has no next pitch and plays unraised.
std::int32_t NoteFrequency(std::int32_t pitch, std::int32_t sharp);

// Every sound file number a run can ask for: each frequency that a pitch
// and its sharp can name, then the buzzer's; ascending, no duplicates.
std::vector<std::int32_t> SoundFileNumbers();

// "music/<number>.wav" in the folder beside the executable.
std::filesystem::path SoundFilePath(const std::filesystem::path& programFolder, std::int32_t number);
