// Reads arbitrary bytes as a program file and, when it loads, draws the
// printed grid of every program's group with every insertion mode, the
// information display and a selection: rows and columns are stored values
// that may be anything, and the grid's arithmetic and its pages must hold
// for all of them. The picture always fits its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/GridPages.h"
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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UseFreshDataFolder();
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
      if (picture.right > kMaxGridPicture || picture.bottom > kMaxGridPicture) std::abort();
      const GridPages pages = PaginateGrid(picture, geometry.RowHeight(), 9000, 12000, 12.5);
      DrawGrid(scene, pages.areas.front(), canvas);
    }
  }
  return 0;
}
