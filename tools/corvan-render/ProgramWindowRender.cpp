// corvan-render program-window: the program window as a user sees it after
// opening a program file: the palette, the flow chart of the main programs
// (or of the sub-programs) and the generated C side by side, drawn by the
// running program's own windows.
#include <QApplication>
#include <QImage>
#include <iostream>
#include <optional>
#include <string>

#include "resources/CommandIds.h"
#include "app/MainFrame.h"
#include "app/VendrelApp.h"
#include "platform/CommandRouter.h"
#include "platform/MessageService.h"
#include "tools/corvan-render/RenderCommands.h"
#include "tools/corvan-tool/ParseNumber.h"

namespace {

struct WindowOptions {
  std::string file;
  std::string out;
  int width = 1280;
  int height = 800;
  bool subPrograms = false;
};

std::optional<WindowOptions> ParseOptions(RenderArgs args) {
  if (args.size() < 2 || args[0].starts_with("--") || args[1].starts_with("--")) return std::nullopt;
  WindowOptions options{std::string(args[0]), std::string(args[1])};
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--sub") {
      options.subPrograms = true;
    } else if (args[i] == "--size" && i + 1 < args.size()) {
      const std::string_view value = args[++i];
      const std::size_t x = value.find('x');
      const auto width = x == std::string_view::npos ? std::nullopt : ParseNumber<int>(value.substr(0, x));
      const auto height = x == std::string_view::npos ? std::nullopt : ParseNumber<int>(value.substr(x + 1));
      if (!width || !height || *width < 400 || *height < 300 || *width > 4000 || *height > 4000) return std::nullopt;
      options.width = *width;
      options.height = *height;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// Every box the program would show goes to the error output, answered with
// its first button.
class PrintedMessages : public MessageService {
 public:
  Answer Show(const Box& box) override {
    std::cerr << box.text.toStdString() << '\n';
    return box.buttons == Buttons::Ok || box.buttons == Buttons::OkCancel ? Answer::Ok : Answer::No;
  }
};

}  // namespace

int RenderProgramWindow(RenderArgs args) {
  const std::optional<WindowOptions> options = ParseOptions(args);
  if (!options) {
    std::cerr << "usage: corvan-render program-window FILE.rbt OUT.png [--size WxH] [--sub]\n";
    return 2;
  }
  SetMessageService(std::make_unique<PrintedMessages>());
  CVendrelApp app;
  if (!app.InitInstance({QString::fromStdString(options->file)})) return 2;
  CMainFrame& window = *app.MainFrame();
  window.showNormal();
  window.resize(options->width, options->height);
  QApplication::processEvents();
  CommandRouter& router = window.Router();
  router.Execute(Cmd::kViewBoth);  // the text column opens beside the chart
  if (options->subPrograms) router.Execute(Cmd::kViewSubPrograms);
  router.UpdateAll();
  QApplication::processEvents();
  if (!window.grab().toImage().save(QString::fromStdString(options->out), "PNG")) {
    std::cerr << "cannot write " << options->out << '\n';
    return 1;
  }
  return 0;
}
