/*
 * Checks the music block in two ways. EngineHarness runs programs and records each note the engine
 * sends in `sinks.notes`. HeardRun wires a real SimulationEngine to a SoundLibrary over generated
 * note files and a TwoVoiceMixer, so the sound actually mixed can be measured by zero crossings.
 * Both advance a simulated clock one millisecond per `RunPass`, after `Start` has entered
 * simulation mode, placed the robots and begun the run loop.
 */
#include "simulation/SimulatedSound.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "program/BlockKinds.h"
#include "simulation/NoteTable.h"
#include "simulation/SimulationEngine.h"
#include "tests/program/ProgramBuilder.h"
#include "tests/support/TempFolder.h"
#include "tests/simulation/EngineHarness.h"
#include "tests/simulation/SoundTestSupport.h"

namespace {

BlockList MusicProgram(const std::string& notes, std::string_view name = "主程序1") {
  ProgramBuilder b(name);
  b.Add(BLOCK_MUSIC).m_strName = notes;
  b.Add(BLOCK_TIMER);
  return b.Finish();
}

TEST(MusicBlock, PlaysEachItemForItsDurationThenSilence) {
  EngineHarness h;
  // Four comma-separated items give eight recorded entries: each item's frequency followed by the
  // 0 of its silencing step, and the second item records 0 twice.
  h.AddProgram(MusicProgram("13|8|0|2,0|16|0|1,13|16|1|0,1|200|0|5"));
  ASSERT_TRUE(h.Start({{50.0f, -50.0f, 0.0f}}));
  h.RunFor(2000);
  // Each note, then the step that silences it before the next is read.
  EXPECT_EQ(h.sinks.notes, (std::vector<std::int32_t>{440, 0, 0, 0, 467, 0, 131, 0}));
  EXPECT_EQ(h.robot().note, 0);
  // 150 + 500 + 1000 + 200 ms of notes, one pass for each silencing step,
  // one to leave the list: the timer block runs after that.
  const std::int32_t runTime = h.variables()[51];
  EXPECT_GE(runTime, 1850);
  EXPECT_LE(runTime, 1860);
}

TEST(MusicBlock, EmptyListGoesOnAtOnce) {
  EngineHarness h;
  h.AddProgram(MusicProgram(""));
  ASSERT_TRUE(h.Start({{50.0f, -50.0f, 0.0f}}));
  h.RunFor(3);
  EXPECT_TRUE(h.sinks.notes.empty());
  // With no items the timer block is reached within the three passes, and no note, not even a
  // silencing 0, is recorded.
  EXPECT_LE(h.variables()[51], 3);
}

TEST(MusicBlock, OnlyTheSelectedRobotIsHeard) {
  EngineHarness h;
  h.AddProgram(MusicProgram("13|16|0|0", "主程序1"));
  h.AddProgram(MusicProgram("15|16|0|0", "主程序2"));
  ASSERT_TRUE(h.Start({{50.0f, -50.0f, 0.0f}, {150.0f, -50.0f, 0.0f}}));
  h.RunFor(10);
  // Only robot 0's 440 reaches the sinks, but robot 1 still carries its own note, 523, in its run
  // state.
  EXPECT_EQ(h.sinks.notes, std::vector<std::int32_t>{440});
  EXPECT_EQ(h.robot(1).note, 523);
}

// An engine whose sound goes to a mixer over generated note files.
struct HeardRun {
  // Points the world at this run's own program list and field before any run starts.
  explicit HeardRun(const std::vector<std::int32_t>& files) : music(files) {
    engine.world().programs = &programs;
    engine.world().field = &field;
  }

  bool Start(const std::vector<Placement>& placements) {
    // Fails on the first placement the engine refuses; the heading in each Placement is not used
    // here.
    if (!engine.EnterSimulationMode()) return false;
    for (const Placement& p : placements) {
      if (!engine.PlaceRobot(p.x, p.y)) return false;
    }
    engine.StartRun();
    engine.BeginRunLoop();
    return true;
  }

  void RunFor(std::int64_t ms) {
    for (std::int64_t t = 0; t < ms; ++t) {
      clock.Advance(1);
      // One 1 ms clock step before each pass, so `ms` passes cover `ms` simulated milliseconds.
      engine.RunPass();
    }
  }

  // Members are built in declaration order, so the folder must come before the library built from
  // its path, the mixer and library before `sound`, and the clock and sound before the engine.
  // Reordering them would pass unbuilt objects along.
  MusicFolder music;
  SoundLibrary library{music.path()};
  TwoVoiceMixer mixer;
  SimulatedSound sound{mixer, library};
  SimulatedRunClock clock{1000};
  ProgramList programs;
  FieldObjectLists field;
  SimulationEngine engine{clock, RunSinks{.sound = &sound}};
};

TEST(SimulatedSound, SelectingARobotSwitchesWhatIsHeard) {
  // Files exist only for 440, 555 and the buzzer sound, so every sound this test expects has a
  // file behind it.
  HeardRun run({440, 555, kBuzzerSoundNumber});
  run.programs.push_back(std::make_unique<BlockList>(MusicProgram("13|16|0|0,15|16|1|0", "主程序1")));
  ProgramBuilder buzzer("主程序2");
  buzzer.Add(BLOCK_BUZZER).m_nParam = 1;
  run.programs.push_back(std::make_unique<BlockList>(buzzer.Finish()));
  ASSERT_TRUE(run.Start({{50.0f, -50.0f, 0.0f}, {150.0f, -50.0f, 0.0f}}));
  // Nothing is audible before the first pass.
  EXPECT_TRUE(Silent(run.mixer));

  run.RunFor(100);
  EXPECT_NEAR(HeardFrequency(run.mixer), 440, 1);
  run.engine.SelectRobot(1);
  // Selecting robot 1 switches the mixer straight to its buzzer, with no pass in between.
  EXPECT_NEAR(HeardFrequency(run.mixer), 5000, 1);
  run.engine.SelectRobot(0);
  EXPECT_NEAR(HeardFrequency(run.mixer), 440, 1);

  run.RunFor(1000);  // the second note: (523 + 587) / 2
  EXPECT_NEAR(HeardFrequency(run.mixer), 555, 1);

  run.engine.RequestStop();
  run.RunFor(1);
  // One pass after a stop request is enough to silence the mixer.
  EXPECT_TRUE(Silent(run.mixer));
}

TEST(SimulatedSound, NoteWithoutAGoodFileIsSilent) {
  MusicFolder music({440, kBuzzerSoundNumber});
  // 494 gets a file that is not a wave, while 987 gets no file at all.
  std::ofstream(SoundFilePath(music.path(), 494)) << "not a sound";
  SoundLibrary library(music.path());
  TwoVoiceMixer mixer;
  SimulatedSound sound(mixer, library);
  sound.PlayNote(440);
  EXPECT_NEAR(HeardFrequency(mixer), 440, 1);
  sound.PlayNote(494);  // malformed
  // A bad file silences the voice instead of leaving the previous 440 playing.
  EXPECT_TRUE(Silent(mixer));
  sound.PlayNote(440);
  sound.PlayNote(987);  // missing
  EXPECT_TRUE(Silent(mixer));
  sound.PlayNote(0);
  sound.PlayNote(440);
  // After a 0 note, a good note plays again.
  EXPECT_NEAR(HeardFrequency(mixer), 440, 1);
}

TEST(SimulatedSound, NoMusicFolderIsSilence) {
  TempFolder empty;
  SoundLibrary library(empty.path());
  TwoVoiceMixer mixer;
  SimulatedSound sound(mixer, library);
  sound.PlayNote(440);
  sound.SetBuzzerSound(1);
  // Without a music folder, neither the note voice nor the buzzer makes any sound.
  EXPECT_TRUE(Silent(mixer));
}

}  // namespace
