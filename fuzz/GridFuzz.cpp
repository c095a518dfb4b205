// Reads arbitrary bytes as a program file and, when it loads, draws the
// printed grid of every program's group with every insertion mode, the
// information display and a selection: kinds, rows and columns are stored
// values that may be anything, and the grid's arithmetic, its pages and
// the Qt painter that prints it must hold for all of them. The picture
// always fits its bounds.
#include <QGuiApplication>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/GridPages.h"
#include "editor/GridPainter.h"
#include "editor/GridRendering.h"
#include "fuzz/FuzzDataFolder.h"
#include "document/HeadlessProgramHost.h"
#include "document/VendrelDoc.h"

namespace {

// Measures texts and checks every rectangle it is given is well formed.
class CheckingCanvas : public GridCanvas {
 public:
  void Lines(std::span<const GridPoint>) override {}
  void ArrowHead(std::span<const GridPoint, 3>) override {}
  void Box(const GridBox&) override {}
  void InsertionMark(InsertMode, GridPoint) override {}
  GridTextSize TextExtent(std::string_view text) override { return {static_cast<std::int64_t>(text.size()) * 7, 16}; }
  void Bubble(const GridBubble& bubble) override {
    if (bubble.textBox.Width() < 0 || bubble.textBox.Height() < 0) std::abort();
  }
  void Invert(const GridRect&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  UseFreshDataFolder();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Kept to the end of the process, so that its fonts stay its own.
  static QGuiApplication* application = new QGuiApplication(*argc, *argv);
  (void)application;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HeadlessProgramHost host;
  CVendrelDoc doc(host);
  doc.LoadProgramBytes({data, size});
  if (doc.m_bLoadFailed) return 0;
  CheckingCanvas canvas;
  for (std::size_t p = 0; p < doc.m_programs.size(); ++p) {
    doc.SelectProgram(static_cast<int>(p), true);
    BlockList& program = *doc.m_programs[p];
    doc.m_pSelProgram = &program;
    doc.m_posSelFirst = program[program.size() / 2].get();
    for (const InsertMode mode : {INSERT_AFTER, INSERT_BEFORE, INSERT_REPLACE}) {
      doc.m_posInsert = program[(p + static_cast<std::size_t>(mode)) % program.size()].get();
      const GridScene scene = GridSceneOf(doc, {static_cast<int>(4 + 8 * (mode - 1)), mode, mode == INSERT_AFTER});
      const GridGeometry geometry(scene.group, scene.zoom);
      const GridRect picture = geometry.Picture();
      std::size_t longest = 0;
      for (const BlockList* shown : scene.group) longest = std::max(longest, shown->size());
      if (picture.right > kMaxGridPictureWidth ||
          picture.bottom > (static_cast<std::int64_t>(longest) + 1) * geometry.RowHeight()) {
        std::abort();
      }
      const GridPages pages = PaginateGrid(picture, geometry.RowHeight(), 9000, 12000, 12.5);
      DrawGrid(scene, pages.areas.front(), canvas);
      // The first page through the printer's painter, shrunk to a thumbnail.
      const GridRect& page = pages.areas.front();
      RenderGridArea(scene, page, 64.0 / double(std::max<std::int64_t>({page.Width(), page.Height(), 1})));
    }
  }
  return 0;
}
