/*
 * Prints one program's chart layout as text. The four box image sizes are read from PNG headers in
 * the assets folder beside the executable. The file is opened, and a program is picked either by
 * raw index (--program) or by main number (--main), then its layout tree is built with those
 * sizes. Output is one "images" line, then a "layout" line for each block, then "connector" lines,
 * both in root-then-descendants order. Positions are made absolute by summing offsets up the
 * parent chain. A block prints as its index in the column, or '-' when absent.
 */
#include "tools/corvan-tool/LayoutCommand.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "editor/ChartImageNames.h"
#include "editor/ProgressLayout.h"
#include "program/Ports.h"
#include "tools/corvan-tool/OpenProgram.h"
#include "tools/corvan-tool/ParseNumber.h"
#include "tools/corvan-tool/PngSize.h"

namespace PFI = ProgramFlowCtrlInter;

namespace {

int UsageError() {
  std::cerr << "usage: corvan-tool layout FILE.rbt [--model 0|1|2] [--main K] [--program P]\n";
  return 2;
}

// The box images the chart loads from the assets folder beside the program.
std::optional<PFI::BoxImageSizes> ReadBoxImageSizes() {
  std::error_code error;
  // read_symlink on /proc/self/exe gives the running executable's path; on error it yields an
  // empty path, and the folder then resolves to "assets" relative to the working directory.
  const std::filesystem::path assets = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "assets";
  PFI::BoxImageSizes sizes;
  const std::pair<PFI::ImageSize*, std::string_view> images[] = {
      {&sizes.program, kProgramBoxImage},
      {&sizes.loop, kLoopBoxImage},
      {&sizes.sensor, kSensorBoxImage},
      {&sizes.action, kActionBoxImage},
  };
  for (const auto& [size, name] : images) {
    const std::string path = (assets / name).string();
    const std::optional<PngSize> png = ReadPngSize(path);
    // The first missing or unreadable image stops the read, and the caller exits 2.
    if (!png) {
      std::cerr << "corvan-tool: no PNG image at " << path << '\n';
      return std::nullopt;
    }
    *size = {png->width, png->height};
  }
  return sizes;
}

std::string IndexOrDash(const PFI::ProgressLayout& column, const CBlock* block) {
  return block != nullptr ? std::to_string(column.IndexOf(block)) : "-";
}

std::string OneLine(std::string text) {
  // Each CRLF becomes a literal backslash-n so a label stays inside its tab-separated field:
  // "a\r\nb" prints as a\nb. The search resumes after the two inserted characters, and lone line
  // feeds are left as they are.
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
    text.replace(at, 2, "\\n");
  }
  return text;
}

int Depth(const PFI::BlockLayout& layout) {
  int depth = 0;
  // Counts ancestors, so the root is at depth 0 and its children at depth 1.
  for (const PFI::BlockLayout* up = layout.parent; up != nullptr; up = up->parent) ++depth;
  return depth;
}

std::pair<int, int> Origin(const PFI::BlockLayout& layout) {
  int x = 0;
  int y = 0;
  // Adds the block's own offset to every ancestor's: a child at (5,10) under a root at (100,0)
  // comes out at (105,10).
  for (const PFI::BlockLayout* at = &layout; at != nullptr; at = at->parent) x += at->x, y += at->y;
  return {x, y};
}

void PrintConnector(const PFI::ProgressLayout& column, const PFI::Ligature& connector, int x, int y) {
  std::cout << "connector " << IndexOrDash(column, connector.owner->block) << ' '
            << IndexOrDash(column, connector.blockAbove) << ' ' << IndexOrDash(column, connector.branchBlock) << ' '
            << connector.startX + x << ' ' << connector.startY + y;
  for (const PFI::LigatureSegment& leg : connector.legs) {
    // A leg's end and arrow lie on one axis, so vertical legs add the origin's y and horizontal
    // legs add its x; the insertion marker always adds y.
    const int along = leg.vertical ? y : x;
    std::cout << ' ' << (leg.vertical ? 'V' : 'H') << ':' << leg.end + along << ':'
              << (leg.insertionPoint ? std::to_string(leg.marker + y) : "-") << ':'
              << (leg.arrow ? std::to_string(leg.arrowAt + along) : "-");
  }
  std::cout << '\n';
}

}  // namespace

int RunLayout(CommandArgs args) {
  std::optional<std::string_view> file;
  int model = g_deviceType;
  int mainProgram = 1;
  std::optional<int> programIndex;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--model" && hasValue) {
      const auto value = ParseNumber<int>(args[++i]);
      if (!value || *value < 0 || *value > 2) return UsageError();
      model = *value;
    } else if (args[i] == "--main" && hasValue) {
      const auto value = ParseNumber<int>(args[++i]);
      if (!value || *value < 1) return UsageError();
      mainProgram = *value;
    } else if (args[i] == "--program" && hasValue) {
      const auto value = ParseNumber<int>(args[++i]);
      if (!value || *value < 0) return UsageError();
      programIndex = *value;
    } else if (!file && !args[i].starts_with("--")) {
      file = args[i];
    } else {
      return UsageError();
    }
  }
  if (!file) return UsageError();

  g_deviceType = model;
  const std::optional<PFI::BoxImageSizes> sizes = ReadBoxImageSizes();
  if (!sizes) return 2;
  HeadlessProgramHost host;
  CVendrelDoc doc(host);
  if (!OpenForTool(doc, host, std::string(*file))) return 2;
  // This check applies only without --program; when --program is given, --main is ignored.
  if (!programIndex && mainProgram > doc.GetMainProgramCount()) {
    std::cerr << "corvan-tool: the file has " << doc.GetMainProgramCount() << " main programs\n";
    return 2;
  }
  // --main 2 selects index 1 unless --program names an index directly.
  const int index = programIndex.value_or(mainProgram - 1);
  // The index is checked against all programs, not only the main ones, so --program can reach any
  // program.
  if (index >= static_cast<int>(doc.m_programs.size())) {
    std::cerr << "corvan-tool: the file has " << doc.m_programs.size() << " programs\n";
    return 2;
  }

  PFI::FlowChartState chart;
  PFI::ProgressLayout column(doc.m_programs[static_cast<std::size_t>(index)].get(), chart);
  column.BuildTree(*sizes);
  std::cout << "images " << sizes->program.width << ' ' << sizes->program.height << ' ' << sizes->loop.width << ' '
            << sizes->loop.height << ' ' << sizes->sensor.width << ' ' << sizes->sensor.height << ' '
            << sizes->action.width << ' ' << sizes->action.height << '\n';
  // A program with no layout root prints only the images line.
  if (!column.root) return std::cout.flush() ? 0 : 1;
  std::vector<PFI::BlockLayout*> layouts{column.root.get()};
  column.root->CollectDescendants(layouts);
  // All layout lines come before any connector line, in the same block order.
  for (const PFI::BlockLayout* layout : layouts) {
    const auto [x, y] = Origin(*layout);
    std::cout << "layout " << Depth(*layout) << ' ' << column.IndexOf(layout->block) << ' ' << layout->block->m_nKind << ' '
              << x << ' ' << y << ' ' << layout->left << ' ' << layout->right << ' ' << layout->height << '\t'
              << OneLine(layout->label) << '\t' << OneLine(layout->description) << '\n';
  }
  for (const PFI::BlockLayout* layout : layouts) {
    const auto [x, y] = Origin(*layout);
    for (const auto& connector : layout->connectors) PrintConnector(column, *connector, x, y);
  }
  return std::cout.flush() ? 0 : 1;
}
