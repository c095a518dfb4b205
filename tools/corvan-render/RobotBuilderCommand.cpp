// corvan-render robot-builder: the robot builder page drawn into a PNG, to
// look at its drawing and lists without a desktop.
#include "tools/corvan-render/RobotBuilderCommand.h"

#include <QCheckBox>
#include <QImage>
#include <QPixmap>
#include <charconv>
#include <iostream>
#include <string>

#include "fieldview/MakeCar.h"
#include "program/BlockKinds.h"

namespace {

// robot is kept zero-based after parsing; the first robot is 0.
struct Options {
  std::string out;
  int width = 1000;
  int height = 640;
  int robot = 0;
  bool all = false;
};

// Succeeds only when the whole text is a number; "12x" fails.
bool ParseInt(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseOptions(RenderArgs args, Options& o) {
  if (args.empty()) return false;
  o.out = std::string(args[0]);
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--all") {
      o.all = true;
    } else if (args[i] == "--robot" && i + 1 < args.size()) {
      // The user gives 1 to kMaxMainPrograms, which is stored zero-based: --robot 2 becomes 1.
      if (!ParseInt(args[++i], o.robot) || o.robot < 1 || o.robot > kMaxMainPrograms) return false;
      --o.robot;
    } else if (args[i] == "--size" && i + 1 < args.size()) {
      const std::string_view size = args[++i];
      const auto x = size.find('x');
      // Both sides of "WxH" must be whole numbers from 200 to 4000; on failure the partly parsed
      // values are never used.
      if (x == std::string_view::npos || !ParseInt(size.substr(0, x), o.width) ||
          !ParseInt(size.substr(x + 1), o.height) || o.width < 200 || o.height < 200 || o.width > 4000 ||
          o.height > 4000) {
        return false;
      }
    } else {
      return false;
    }
  }
  return true;
}

// Inserts just before the program's last entry, so that entry stays at the end; the program must
// not be empty.
void AddBlock(BlockList& program, std::int32_t kind, std::int32_t param) {
  auto block = std::make_unique<CBlock>();
  block->m_nKind = kind;
  block->m_nParam = param;
  program.insert(program.end() - 1, std::move(block));
}

// Two main programs with a few sensors each; the first calls a sub-program.
ProgramList SamplePrograms() {
  ProgramList programs;
  programs.push_back(MakeEmptyProgram("主程序1"));
  AddBlock(*programs.back(), BLOCK_IR_OBSTACLE, 0);
  AddBlock(*programs.back(), BLOCK_IR_OBSTACLE, 1);
  AddBlock(*programs.back(), BLOCK_TRACK_SENSOR, 0);
  AddBlock(*programs.back(), BLOCK_TRACK_SENSOR, 1);
  AddBlock(*programs.back(), BLOCK_CALL, 2);
  programs.push_back(MakeEmptyProgram("主程序2"));
  AddBlock(*programs.back(), BLOCK_LIGHT_SENSOR, 0);
  AddBlock(*programs.back(), BLOCK_TOUCH, 3);
  programs.push_back(MakeEmptyProgram("子程序1"));
  AddBlock(*programs.back(), BLOCK_ULTRASONIC, 0);
  AddBlock(*programs.back(), BLOCK_COMPASS, 0);
  return programs;
}

}  // namespace

int RenderRobotBuilder(RenderArgs args) {
  Options o;
  if (!ParseOptions(args, o)) {
    std::cerr << "usage: corvan-render robot-builder " << kRobotBuilderUsage << '\n';
    return 2;
  }
  const ProgramList programs = SamplePrograms();
  // Every layout slot gets its defaults, and then one sensor of the first robot is turned.
  std::array<CSensorCollectInfo, kMaxMainPrograms> layouts{};
  for (auto& layout : layouts) layout.SetDefaults();
  layouts[0].m_heading[1] = 0.6f;  // one sensor turned away from its group's direction

  CMakeCar page;
  page.resize(o.width, o.height);
  // The page keeps pointers to layouts and programs, both declared before page, so they outlive
  // it.
  page.Open(&layouts, &programs);
  // Robot 0 is not selected explicitly here.
  if (o.robot != 0) page.OnSelectRobot(o.robot);
  page.OnSelectAllSensors();
  if (o.all) page.OnShowAllSensors();
  RobotBuilderModel& model = page.model();
  const BuilderLayout& l = model.layout();
  // Moves to half a radius right of the builder's centre and a full radius below it: centre (400,
  // 300) with radius 100 gives (450, 400).
  model.Move({l.centre.x + l.radius / 2, l.centre.y + l.radius});
  // Redrawn after the move so the grab shows the moved state.
  page.canvas()->Redraw();

  const QImage image = page.grab().toImage();
  if (!image.save(QString::fromStdString(o.out), "PNG")) {
    std::cerr << "corvan-render: cannot write " << o.out << '\n';
    return 1;
  }
  return 0;
}
