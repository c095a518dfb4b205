// corvan-render palette: the block palette as the programming view shows
// it, every drawer filled from the tables and the program drawer holding a
// main program and a sub-program.
#include <QApplication>
#include <QPixmap>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "editor/DrawerCtrl.h"
#include "editor/DrawerListCtrl.h"
#include "editor/PaletteItems.h"
#include "editor/PaletteTables.h"
#include "tools/corvan-render/RenderCommands.h"
#include "tools/corvan-tool/ParseNumber.h"

namespace {

// Defaults when no option is given: drawer 0 open and a 163 by 600 palette.
struct PaletteOptions {
  std::string_view out;
  int open = 0;
  int width = 163;
  int height = 600;
};

// args[0] is the output path; the remaining arguments are flag/value pairs, and a flag without a
// value fails.
std::optional<PaletteOptions> ParseOptions(RenderArgs args) {
  if (args.empty()) return std::nullopt;
  PaletteOptions options;
  options.out = args[0];
  for (std::size_t i = 1; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return std::nullopt;
    const std::string_view value = args[i + 1];
    if (args[i] == "--open") {
      const auto open = ParseNumber<int>(value);
      if (!open || *open < 0 || *open >= kPaletteDrawerCount) return std::nullopt;
      options.open = *open;
    } else if (args[i] == "--size") {
      // Split at the first 'x': "200x900" gives width 200 and height 900; both must lie between 1
      // and 4096.
      const std::size_t x = value.find('x');
      if (x == std::string_view::npos) return std::nullopt;
      const auto width = ParseNumber<int>(value.substr(0, x));
      const auto height = ParseNumber<int>(value.substr(x + 1));
      if (!width || !height || *width < 1 || *height < 1 || *width > 4096 || *height > 4096) return std::nullopt;
      options.width = *width;
      options.height = *height;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace

int RenderPalette(RenderArgs args) {
  const std::optional<PaletteOptions> options = ParseOptions(args);
  if (!options) {
    std::cerr << "usage: corvan-render palette OUT.png [--open N] [--size WxH]\n";
    return 2;
  }
  CDrawerCtrl drawer;
  drawer.resize(options->width, options->height);
  // Each drawer's list is held here through unique_ptr, while AddDrawer receives only its raw
  // pointer.
  std::vector<std::unique_ptr<CDrawerListCtrl>> lists;
  for (int d = 0; d < kPaletteDrawerCount; ++d) {
    lists.push_back(std::make_unique<CDrawerListCtrl>(&drawer));
    // The program drawer is not filled from the tables; it gets its two program items after the
    // loop.
    if (d != kProgramDrawer) AddKindItems(*lists.back(), d);
    // Drawer d takes its caption from entry d of PaletteDrawerTable, so drawers are added in table
    // order.
    const std::string_view caption = PaletteDrawerTable[static_cast<std::size_t>(d)].caption;
    drawer.AddDrawer(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), lists.back().get());
  }
  CDrawerListCtrl& programs = *lists[kProgramDrawer];
  programs.InsertMainProgramItem(QStringLiteral("主程序"), 0);
  programs.AddItem(QStringLiteral("子程序1"), SubProgramIconNames());
  drawer.OpenDrawer(options->open);
  drawer.show();
  // Pending events are processed before grab so the opened drawer and its layout are in place when
  // drawn.
  QApplication::processEvents();
  const QString out = QString::fromUtf8(options->out.data(), static_cast<qsizetype>(options->out.size()));
  // No format is given, so Qt chooses one from the suffix of the output path.
  if (!drawer.grab().save(out)) {
    std::cerr << "cannot write " << options->out << '\n';
    return 1;
  }
  return 0;
}
