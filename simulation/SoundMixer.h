#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

// What a voice loops: mono 16-bit samples at their own rate.
struct VoiceSamples {
  std::vector<std::int16_t> samples;
  std::uint32_t samplesPerSecond = 0;
};
using SharedVoiceSamples = std::shared_ptr<const VoiceSamples>;

// The run's sound output: two looping voices summed into one mono 16-bit
// stream at 22 050 samples per second. The note voice never stops; a note
// is heard by giving it the note's samples and making it audible, and
// silenced by making it inaudible. The buzzer voice loops while it plays.
// Each voice loops exactly its own samples. The audio device pulls Mix()
// from its own thread; every operation is safe against it.
class TwoVoiceMixer {
 public:
  static constexpr std::uint32_t kOutputRate = 22050;

  // New samples start from their beginning (the same ones go on); null (a sound that could not
  // be loaded) leaves the voice silent.
  void SetNoteSamples(SharedVoiceSamples samples);
  void SetNoteAudible(bool audible);
  void SetBuzzerSamples(SharedVoiceSamples samples);
  // Stopping keeps the buzzer's place; playing again goes on from there.
  void SetBuzzerPlaying(bool playing);

  // Fills the buffer with the next output samples.
  void Mix(std::span<std::int16_t> out);

 private:
  struct Voice {
    SharedVoiceSamples samples;
    std::uint64_t position = 0;  // source samples, 32.32 fixed point
    bool on = false;

    void Replace(SharedVoiceSamples next);
    std::int32_t Next();
  };

  std::mutex mutex_;
  Voice note_;
  Voice buzzer_;
};
