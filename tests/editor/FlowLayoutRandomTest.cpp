// Programs grown by the document's own editing operations lay out without
// overlaps; damaged block graphs lay out in finite time, each block once.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "tests/editor/LayoutFixture.h"
#include "tests/program/DocumentFixture.h"

namespace {

// Pairs a layout's box, already shifted into chart coordinates, with that layout, so each new box
// can be checked against every box gathered before it.
struct Box {
  PFI::ChartRect rect;
  const PFI::BlockLayout* layout;
};

// Shifts a rect given relative to a layout by that layout's Origin; for example, the local rect
// {-50, 0, 50, 40} at origin (80, 58) becomes {30, 58, 130, 98}.
PFI::ChartRect Absolute(const PFI::BlockLayout& layout, const PFI::ChartRect& local) {
  const auto [x, y] = Origin(layout);
  return {local.left + x, local.top + y, local.right + x, local.bottom + y};
}

// The whole extent of a layout: layout.left is a distance to the left of its x, so it is negated.
// With left 80, right 80 and height 116, the local rect is {-80, 0, 80, 116} before the shift.
PFI::ChartRect Area(const PFI::BlockLayout& layout) {
  return Absolute(layout, {-layout.left, 0, layout.right, layout.height});
}

// Edges count as inside, so a child area that reaches its parent's edge still passes.
bool Inside(const PFI::ChartRect& inner, const PFI::ChartRect& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

// These kinds must have no layout of their own, while every other kind must have exactly one.
// TreeFault checks both rules with a single comparison.
bool IsStructural(std::int32_t kind) {
  return kind == BLOCK_JOIN || kind == BLOCK_LOOP_END || kind == BLOCK_DO_END || kind == BLOCK_EMPTY;
}

// What is wrong with the tree of a well-formed program; empty when nothing.
std::string TreeFault(PFI::ProgressLayout& column) {
  const BlockList& program = *column.program;
  const std::vector<PFI::BlockLayout*> layouts = AllLayouts(*column.root);
  std::set<const CBlock*> shown;
  for (const PFI::BlockLayout* layout : layouts) {
    // insert reports false on the second sighting of a block, which marks a duplicate layout.
    if (!shown.insert(layout->block).second) return "a block laid out twice";
  }
  for (const auto& block : program) {
    // Shown and structural must differ. A structural block that is shown, or any other block that
    // is missing, is a fault, and the message names it by its index in the column.
    if (shown.contains(block.get()) == IsStructural(block->m_nKind)) return "block " + std::to_string(column.IndexOf(block.get()));
  }
  std::vector<Box> boxes;
  for (const PFI::BlockLayout* layout : layouts) {
    // The root has no parent, so only nested layouts are held inside their parent's area.
    if (layout->parent != nullptr && !Inside(Area(*layout), Area(*layout->parent))) return "a layout outside its parent";
    for (const Box& other : boxes) {
      // Each box is compared with all boxes gathered so far, so every pair is tested once.
      if (other.rect.Meets(Absolute(*layout, layout->GetIconRect()))) return "two boxes overlap";
    }
    boxes.push_back({Absolute(*layout, layout->GetIconRect()), layout});
    for (const auto& connector : layout->connectors) {
      // A connector's blockAbove must be a block of this program, because IndexOf gives a negative
      // value for any other block.
      if (connector->blockAbove != nullptr && column.IndexOf(connector->blockAbove) < 0) return "a connector after no block";
    }
  }
  // Siblings' areas never overlap: an if's branches stand side by side, a list one under the other.
  for (const PFI::BlockLayout* layout : layouts) {
    for (const PFI::BlockLayout* other : layouts) {
      // Comparing the pointers checks each unordered pair once. The null-parent test leaves out
      // the root, which has no siblings.
      if (layout < other && layout->parent == other->parent && layout->parent != nullptr &&
          Area(*layout).Meets(Area(*other))) {
        return "sibling areas overlap";
      }
    }
  }
  // The empty string means no fault, and the tests compare against "".
  return {};
}

// Four seeds of 120 random inserts each. The tree is checked after steps 5, 11, …, 119, which
// gives 20 checks per seed.
TEST(FlowLayoutRandom, EditedProgramsLayOutWithoutOverlaps) {
  // BLOCK_IF appears twice, so an if is drawn with odds 2 in 10 rather than 1 in 10.
  constexpr std::int32_t kKinds[] = {BLOCK_FORWARD, BLOCK_IR_OBSTACLE, BLOCK_DELAY_10MS, BLOCK_IF,  BLOCK_IF,
                                     BLOCK_WHILE,   BLOCK_FOR,         BLOCK_FOREVER,    BLOCK_DO,  BLOCK_ASSIGN};
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const auto pick = [&](std::size_t count) {
      return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    DocumentFixture f;
    for (int step = 0; step < 120; ++step) {
      BlockList& program = *f.doc.m_pCurrent;
      // Any block of the current program can be the insertion point, including its start and end.
      f.doc.m_posInsert = program[pick(program.size())].get();
      f.doc.m_posInsertBranch = nullptr;
      if (f.doc.m_posInsert->m_nKind == BLOCK_IF) {
        // For an if, the insert goes into its then-branch (m_pNext) or its else-branch (m_pElse),
        // with equal odds.
        f.doc.m_posInsertBranch = pick(2) ? f.doc.m_posInsert->m_pNext : f.doc.m_posInsert->m_pElse;
      }
      f.doc.EditBlock(kKinds[pick(std::size(kKinds))], static_cast<int>(1 + pick(2)));
      if (step % 6 != 5) continue;
      Chart chart;
      // Each check lays out the program from scratch, with a fresh Chart's state.
      PFI::ProgressLayout column(&program, chart.state);
      column.BuildTree(kSizes);
      ASSERT_EQ(TreeFault(column), "") << "after step " << step;
    }
  }
}

// Damage done to a well-formed program: start, A, if (then: B; else: C),
// while (D), do (E), end.
struct Damaged {
  // Pointers to the blocks are taken while the builder adds them. Tail() gives the closing block
  // of the structure just added: the join, the loop end or the do end.
  BlockList blocks;
  CBlock *start, *a, *ifBlock, *b, *c, *join, *loop, *d, *loopEnd, *doBlock, *e, *doEnd, *end;

  Damaged() {
    ProgramBuilder builder;
    a = &builder.Add(BLOCK_FORWARD);
    ifBlock = &builder.If("1", [&] { b = &builder.Add(BLOCK_TURN); }, [&] { c = &builder.Add(BLOCK_TOUCH); });
    join = &builder.Tail();
    loop = &builder.Loop(BLOCK_WHILE, [&] { d = &builder.Add(BLOCK_DELAY); });
    loopEnd = &builder.Tail();
    doBlock = &builder.Loop(BLOCK_DO, [&] { e = &builder.Add(BLOCK_FAN); });
    doEnd = &builder.Tail();
    blocks = builder.Finish();
    // The finished list holds start first and end last.
    start = blocks.front().get();
    end = blocks.back().get();
  }
};

// Lays out and checks that no block is shown twice; the walk must end.
void ExpectEachBlockAtMostOnce(BlockList& blocks) {
  Chart chart;
  PFI::ProgressLayout column(&blocks, chart.state);
  column.BuildTree(kSizes);
  // A failed ASSERT returns only from this helper, so the caller continues with its next case.
  ASSERT_NE(column.root, nullptr);
  std::set<const CBlock*> shown;
  for (const PFI::BlockLayout* layout : AllLayouts(*column.root)) {
    EXPECT_TRUE(shown.insert(layout->block).second);
    // No laid-out block may come from outside the list, so a link to the stranger must never get a
    // layout.
    EXPECT_GE(column.IndexOf(layout->block), 0);
  }
}

TEST(FlowLayoutRandom, DamagedGraphsEndTheirWalk) {
  // A block in no list at all, used as the target of links that leave the program.
  CBlock stranger(BLOCK_FORWARD, 0, 0, 0, nullptr, nullptr);
  struct Case {
    const char* what;
    void (*damage)(Damaged&, CBlock& stranger);
  };
  // Each case spoils exactly one link or one kind in an otherwise well-formed graph.
  const Case cases[] = {
      {"the end leads back to the start", [](Damaged& g, CBlock&) { g.end->m_pNext = g.start; }},
      {"a block leads to itself", [](Damaged& g, CBlock&) { g.a->m_pNext = g.a; }},
      {"an if is its own else-branch", [](Damaged& g, CBlock&) { g.ifBlock->m_pElse = g.ifBlock; }},
      {"a then-branch leads back to its if", [](Damaged& g, CBlock&) { g.b->m_pNext = g.ifBlock; }},
      {"an else-branch leads into the then-branch", [](Damaged& g, CBlock&) { g.c->m_pNext = g.b; }},
      {"a join leads back into a branch", [](Damaged& g, CBlock&) { g.join->m_pNext = g.c; }},
      {"an if without an else link", [](Damaged& g, CBlock&) { g.ifBlock->m_pElse = nullptr; }},
      {"a loop body leads back to its loop", [](Damaged& g, CBlock&) { g.d->m_pNext = g.loop; }},
      {"a loop that never ends", [](Damaged& g, CBlock&) { g.loopEnd->m_nKind = BLOCK_FORWARD; }},
      {"a do without its do end", [](Damaged& g, CBlock&) { g.doEnd->m_nKind = BLOCK_TURN; }},
      {"a loop end in the main line", [](Damaged& g, CBlock&) { g.a->m_nKind = BLOCK_LOOP_END; }},
      {"a link out of the program", [](Damaged& g, CBlock& s) { g.a->m_pNext = &s; }},
      {"a broken link", [](Damaged& g, CBlock&) { g.e->m_pNext = nullptr; }},
      {"a start block in the flow", [](Damaged& g, CBlock&) { g.d->m_nKind = BLOCK_START; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh graph for each case, so one case's damage never carries into the next.
    Damaged graph;
    c.damage(graph, stranger);
    ExpectEachBlockAtMostOnce(graph.blocks);
  }
}

TEST(FlowLayoutRandom, RandomLinksEndTheirWalk) {
  std::mt19937 random(5);
  CBlock stranger(BLOCK_FORWARD, 0, 0, 0, nullptr, nullptr);
  for (int round = 0; round < 300; ++round) {
    Damaged graph;
    // Gives size + 2 outcomes, from 0 to size + 1. Below size picks a block, size gives nullptr,
    // and size + 1 gives the stranger.
    const auto any = [&] { return std::uniform_int_distribution<std::size_t>(0, graph.blocks.size() + 1)(random); };
    for (int i = 0; i < 3; ++i) {
      const std::size_t to = any();
      CBlock* target = to < graph.blocks.size() ? graph.blocks[to].get() : to == graph.blocks.size() ? nullptr : &stranger;
      // The modulo keeps the link's source inside the list, even when the target is null or the
      // stranger.
      CBlock& from = *graph.blocks[any() % graph.blocks.size()];
      (random() % 2 ? from.m_pNext : from.m_pElse) = target;
    }
    ExpectEachBlockAtMostOnce(graph.blocks);
    // Stops at the first failing round rather than reporting up to 300 of them.
    if (HasFailure()) return;
  }
}

}  // namespace
