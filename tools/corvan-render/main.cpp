// corvan-render: draws what the program's views draw into PNG or PDF files,
// with the views' own drawing code, on Qt's offscreen platform. A test
// driver for pixel probes and for looking at the windows without a desktop.
// Each subcommand lives in its own file and is listed here.
#include <QApplication>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/MainFrame.h"
#include "platform/ChineseTexts.h"
#include "program/DataFolder.h"
#include "program/Release.h"
#include "tools/corvan-render/FieldCommand.h"
#include "tools/corvan-render/FieldDialogCommand.h"
#include "tools/corvan-render/PrintCommand.h"
#include "tools/corvan-render/RenderCommands.h"
#include "tools/corvan-render/RobotBuilderCommand.h"
#include "tools/corvan-render/SceneCommand.h"

namespace {

const RenderCommand kCommands[] = {
    {"field", kFieldUsage, RenderField},
    {"chart", "FILE.rbt OUT.png [--program P] [--zoom Z]", RenderChart},
    {"dialog", "KIND OUT.png [earlier]", RenderBlockDialog},
    {"field-dialog", kFieldDialogUsage, RenderFieldDialog},
    {"palette", "OUT.png [--open N] [--size WxH]", RenderPalette},
    {"print", "FILE.rbt OUT.pdf [--info]", RunPrint},
    {"scene", "FILE.map OUT.png [--size WxH] [--program F.rbt --robot X,Y[,H] ... --seconds S]", RunSceneCommand},
    {"program-window", "FILE.rbt OUT.png [--size WxH] [--sub]", RenderProgramWindow},
    {"robot-builder", kRobotBuilderUsage, RenderRobotBuilder},
};

int Usage() {
  std::cerr << "usage: corvan-render COMMAND ARGS...\n";
  for (const RenderCommand& c : kCommands) {
    if (c.run) std::cerr << "  corvan-render " << c.name << ' ' << c.usage << '\n';
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Offscreen unless the caller asked for a platform (a 3D frame may want xcb).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  SetActiveRelease(Release::Current);
  // A driver for tests: a user's recent files, defaults and undo stacks stay as they are.
  LeaveUserDataUnchanged();
  QApplication qt(argc, argv);
  UseChineseLocale(qt);
  // The dialogs as the program shows them, on their light background.
  CMainFrame::GiveDialogsTheirBackground();
  if (argc < 2) return Usage();
  const std::string_view name = argv[1];
  const std::vector<std::string_view> args(argv + 2, argv + argc);
  for (const RenderCommand& c : kCommands) {
    if (c.run && c.name == name) return c.run(args);
  }
  return Usage();
}
