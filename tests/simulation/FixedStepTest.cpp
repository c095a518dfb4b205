// A run's result depends on its program, field and starts, never on how
// fast the machine runs it: the learner's line follower on an elliptical
// ring, run on the windows' run loop on machines whose frames take up to
// 400 ms or that stall at random, traces the same poses as a run stepped
// one millisecond at a time, and it stays on the ring.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

#include "simulation/SimulatedMachine.h"
#include "simulation/SimulationEngine.h"
#include "tests/simulation/LineFollowerProgram.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Pose {
  std::int64_t time = 0;
  float x = 0.0f;
  float y = 0.0f;
  float heading = 0.0f;
  friend bool operator==(const Pose&, const Pose&) = default;
};

void PrintTo(const Pose& p, std::ostream* out) { *out << p.time << " ms: " << p.x << ", " << p.y << ", " << p.heading; }

// The robot's pose every 100 ms of simulated time; the run stops at `totalMs`.
class PoseTrace final : public WorldStepSink {
 public:
  explicit PoseTrace(std::int64_t totalMs) : totalMs_(totalMs) {}
  void Attach(SimulationEngine& engine) { engine_ = &engine; }
  void WorldStepped(std::int64_t simulatedTime) override {
    if (simulatedTime % 100 == 0) {
      const RobotRunState& robot = engine_->robots()[0];
      poses.push_back({simulatedTime, robot.x, robot.y, robot.heading});
    }
    if (simulatedTime >= totalMs_) engine_->RequestStop();
  }
  std::vector<Pose> poses;

 private:
  SimulationEngine* engine_ = nullptr;
  std::int64_t totalMs_;
};

// The edge follower on the elliptical ring for `totalMs`, one pass of the
// run loop per call of `pass`.
std::vector<Pose> RunFollower(const RunClock& clock, RunSinks sinks, std::int64_t totalMs,
                              const std::function<void(SimulationEngine&)>& pass) {
  ProgramList programs;
  programs.push_back(std::make_unique<BlockList>(EdgeFollower()));
  FieldObjectLists field;
  AddEllipticalTrack(field);
  PoseTrace trace(totalMs);
  sinks.steps = &trace;
  SimulationEngine engine(clock, sinks);
  trace.Attach(engine);
  engine.world().programs = &programs;
  engine.world().field = &field;
  for (CSensorCollectInfo& layout : engine.world().layouts) layout.SetDefaults();
  EXPECT_TRUE(engine.EnterSimulationMode());
  // On the band's right end, facing up: round the ring counter-clockwise.
  engine.robots()[0].heading = kPi / 2;
  EXPECT_TRUE(engine.PlaceRobot(kCentreX + 155.0f, kCentreY));
  engine.StartRun();
  engine.BeginRunLoop();
  while (engine.running()) pass(engine);
  engine.RunPass();
  EXPECT_TRUE(engine.loopIdle());
  return trace.poses;
}

// One step of the world per pass.
std::vector<Pose> SteppedRun(std::int64_t totalMs) {
  SimulatedRunClock clock;
  return RunFollower(clock, RunSinks{}, totalMs, [&](SimulationEngine& engine) {
    clock.Advance(1);
    engine.RunPass();
  });
}

// The machine's clock, stalling now and then as it is read: between two
// steps of the world, in the middle of a catch-up, before a frame.
class StallingClock final : public RunClock {
 public:
  explicit StallingClock(SimulatedMachine& machine) : machine_(machine) {}
  std::int64_t Milliseconds() const override {
    if (chance_(random_) == 0) machine_.Stall(std::uniform_int_distribution<std::int64_t>(1, 700)(random_));
    if (++reads_ % 5000 == 0) machine_.Stall(3000);  // a screenshot, a swap storm
    return machine_.Milliseconds();
  }

 private:
  SimulatedMachine& machine_;
  mutable std::mt19937 random_{20240611};
  mutable std::uniform_int_distribution<int> chance_{0, 299};
  mutable int reads_ = 0;
};

TEST(FixedStep, TraceDoesNotDependOnTheMachine) {
  constexpr std::int64_t kRunMs = 12'000;
  const std::vector<Pose> stepped = SteppedRun(kRunMs);
  ASSERT_EQ(stepped.size(), static_cast<std::size_t>(kRunMs / 100));

  struct Case {
    const char* name;
    std::int64_t frameMs;
    bool stalls;
  };
  for (const Case& c : {Case{"frames of 0 ms", 0, false}, Case{"frames of 60 ms", 60, false},
                        Case{"frames of 250 ms", 250, false}, Case{"frames of 400 ms", 400, false},
                        Case{"random stalls", 60, true}}) {
    SCOPED_TRACE(c.name);
    SimulatedMachine machine(c.frameMs);
    StallingClock stalling(machine);
    const RunClock& clock = c.stalls ? static_cast<const RunClock&>(stalling) : machine;
    const std::vector<Pose> poses = RunFollower(clock, RunSinks{.pump = &machine, .display = &machine}, kRunMs,
                                                [](SimulationEngine& engine) { engine.RunPass(); });
    EXPECT_EQ(poses, stepped);
    EXPECT_GT(machine.frames(), 10);
    // Stalls of seconds made the run fall behind the wall clock.
    if (c.stalls) {
      EXPECT_GT(machine.Milliseconds(), kRunMs + 2000);
    }
  }
}

TEST(FixedStep, LineFollowerLapsTheEllipticalRing) {
  const std::vector<Pose> poses = SteppedRun(45'000);
  float turned = 0.0f;
  for (std::size_t i = 0; i < poses.size(); ++i) {
    // Its body never leaves the band: its centre stays within its radius.
    EXPECT_TRUE(OnEllipticalTrack(poses[i].x, poses[i].y, 10.0f)) << testing::PrintToString(poses[i]);
    if (i > 0) {
      const auto angle = [](const Pose& p) { return std::atan2(p.y - kCentreY, p.x - kCentreX); };
      turned += std::remainder(angle(poses[i]) - angle(poses[i - 1]), 2.0f * kPi);
    }
  }
  EXPECT_GE(turned, 2.0f * kPi);
}

}  // namespace
