// A chart rebuilt after an edit takes over the layouts above the change:
// the tree it ends with is the one a build from scratch gives, connector
// for connector, whatever the edit was.
#include <gtest/gtest.h>

#include <random>
#include <typeinfo>

#include "editor/ProgramFlowController.h"
#include "program/BlockGraph.h"
#include "program/Ports.h"
#include "tests/editor/LayoutFixture.h"
#include "tests/program/DocumentFixture.h"

namespace {

struct QuietWindow : ProgramFlowWindow {
  void InvalidateChart() override {}
  void SetMouseCapture(bool) override {}
  void ScrollBarsChanged() override {}
};

const CBlock* BlockOf(const PFI::BlockLayout* layout) { return layout != nullptr ? layout->block : nullptr; }

// Two trees alike in every layout and every connector; empty when they are.
std::string Difference(PFI::BlockLayout& rebuilt, PFI::BlockLayout& fresh) {
  const std::vector<PFI::BlockLayout*> a = AllLayouts(rebuilt);
  const std::vector<PFI::BlockLayout*> b = AllLayouts(fresh);
  if (a.size() != b.size()) return "layout counts differ";
  for (std::size_t i = 0; i < a.size(); ++i) {
    const PFI::BlockLayout& x = *a[i];
    const PFI::BlockLayout& y = *b[i];
    const std::string at = "layout " + std::to_string(i) + ": ";
    if (typeid(x) != typeid(y) || x.block != y.block || BlockOf(x.parent) != BlockOf(y.parent)) return at + "another block";
    if (x.x != y.x || x.y != y.y || x.left != y.left || x.right != y.right || x.height != y.height) return at + "place";
    if (x.label != y.label || x.description != y.description || x.boxImage != y.boxImage) return at + "texts";
    if (x.program != y.program && x.program->program != y.program->program) return at + "program";
    if (x.connectors.size() != y.connectors.size()) return at + "connector count";
    for (std::size_t c = 0; c < x.connectors.size(); ++c) {
      const PFI::Ligature& p = *x.connectors[c];
      const PFI::Ligature& q = *y.connectors[c];
      if (p.startX != q.startX || p.startY != q.startY || p.blockAbove != q.blockAbove ||
          p.branchBlock != q.branchBlock || BlockOf(p.layoutAbove) != BlockOf(q.layoutAbove) ||
          BlockOf(p.layoutBelow) != BlockOf(q.layoutBelow) || BlockOf(p.owner) != BlockOf(q.owner) ||
          p.legs.size() != q.legs.size()) {
        return at + "connector " + std::to_string(c);
      }
      for (std::size_t l = 0; l < p.legs.size(); ++l) {
        const PFI::LigatureSegment& s = p.legs[l];
        const PFI::LigatureSegment& t = q.legs[l];
        if (s.vertical != t.vertical || s.end != t.end || s.insertionPoint != t.insertionPoint ||
            s.marker != t.marker || s.arrow != t.arrow || s.arrowAt != t.arrowAt) {
          return at + "connector " + std::to_string(c) + " leg " + std::to_string(l);
        }
      }
    }
  }
  return {};
}

TEST(FlowLayoutReuse, ARebuiltChartIsTheTreeABuildFromScratchGives) {
  constexpr std::int32_t kKinds[] = {BLOCK_FORWARD, BLOCK_TURN, BLOCK_IF, BLOCK_IF, BLOCK_WHILE,
                                     BLOCK_FOR,     BLOCK_DO,   BLOCK_FOREVER, BLOCK_DELAY, BLOCK_CALL};
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const auto pick = [&](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };
    DocumentFixture f;
    f.doc.AddProgram("A");  // a second column, which stays as it is
    f.doc.SelectProgram(0, true);
    QuietWindow window;
    ProgramFlowController chart(window);
    chart.SetBoxImageSizes(kSizes);
    for (int step = 0; step < 150; ++step) {
      BlockList& program = *f.doc.m_programs.front();
      const std::size_t action = pick(10);
      CBlock* block = program[pick(program.size())].get();
      if (action < 6) {  // a new block, after or before one anywhere
        f.doc.m_posInsert = block;
        f.doc.m_posInsertBranch = block->m_nKind == BLOCK_IF ? (pick(2) ? block->m_pNext : block->m_pElse) : nullptr;
        f.doc.EditBlock(kKinds[pick(std::size(kKinds))], static_cast<int>(1 + pick(2)));
      } else if (action < 8) {  // a block and its structure deleted
        const std::size_t at = IndexOf(program, block);
        f.doc.m_pSelProgram = &program;
        f.doc.m_posSelFirst = block;
        f.doc.m_posSelEnd = at + 1 < program.size() ? program[at + 1].get() : nullptr;
        f.doc.NormalizeSelection();
        f.doc.EditBlock(0, CVendrelDoc::EDIT_DELETE);
      } else if (action == 8) {  // a block's parameters, as a property dialog changes them
        block->m_fParam += 0.5f;
        block->m_strName += "1";
      } else {  // another controller model: other port names in the descriptions
        g_deviceType = static_cast<int>(pick(3));
      }
      chart.RemoveAllPrograms();
      for (const auto& each : f.doc.m_programs) chart.AddProgram(each.get());
      chart.RecalcLayout();

      PFI::FlowChartState state;
      PFI::ProgressLayout fresh(&program, state);
      fresh.BuildTree(kSizes);
      ASSERT_NE(chart.Programs().front()->root, nullptr);
      ASSERT_EQ(Difference(*chart.Programs().front()->root, *fresh.root), "") << "after step " << step;
    }
  }
  g_deviceType = 2;
}

// The layouts above an edit are the very ones of the chart before it; from
// the changed block down the chart is laid out anew.
TEST(FlowLayoutReuse, AnEditKeepsTheLayoutsAboveIt) {
  DocumentFixture f;
  for (std::int32_t kind : {BLOCK_WHILE, BLOCK_IF, BLOCK_FORWARD, BLOCK_FOR}) {
    f.doc.m_posInsert = f.doc.m_programs.front()->back().get();
    f.doc.EditBlock(kind, CVendrelDoc::EDIT_INSERT_BEFORE);
  }
  BlockList& program = *f.doc.m_programs.front();  // start, while, end, if, ..., join, forward, for, end, end
  QuietWindow window;
  ProgramFlowController chart(window);
  chart.SetBoxImageSizes(kSizes);
  const auto refresh = [&]() -> const PFI::ChildList& {
    chart.RemoveAllPrograms();
    chart.AddProgram(&program);
    chart.RecalcLayout();
    return static_cast<PFI::StartBlockLayout&>(*chart.Programs().front()->root).children;
  };
  std::vector<const PFI::BlockLayout*> before;
  for (const auto& child : refresh()) before.push_back(child.get());
  ASSERT_EQ(before.size(), 5u);  // while, if, forward, for, end

  // The forward block's turn: insert after it.
  f.doc.m_posInsert = before[2]->block;
  f.doc.EditBlock(BLOCK_TURN, CVendrelDoc::EDIT_INSERT_AFTER);
  const auto& after = refresh();
  ASSERT_EQ(after.size(), 6u);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(after[i].get(), before[i]) << "child " << i << " taken over";
  EXPECT_NE(after[2].get(), before[2]) << "the changed block's own layout is new";
}

}  // namespace
