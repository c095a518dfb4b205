// Long random sequences of edits, pastes, undos and redos, with the graph
// checked after every step and the whole document undone at the end.
#include <gtest/gtest.h>

#include <random>

#include "tests/program/DocumentFixture.h"
#include "tests/program/GraphInvariants.h"
#include "tests/program/ProgramBuilder.h"

namespace {

// The kinds that inserts and replacements draw from; if appears twice, so it is drawn two times in
// eight.
constexpr std::int32_t kKinds[] = {BLOCK_FORWARD, BLOCK_DELAY, BLOCK_ASSIGN, BLOCK_IF, BLOCK_IF, BLOCK_WHILE, BLOCK_DO, BLOCK_FOR};

class RandomEditor {
 public:
  RandomEditor(DocumentFixture& f, unsigned seed) : f_(f), random_(seed) {}

  void Step() {
    // Programs that grew large only make the run slower, not the test better.
    std::size_t blocks = 0;
    for (const auto& program : f_.doc.m_programs) blocks += program->size();
    // Once all programs together hold more than 80 blocks, every step is a delete until they
    // shrink. Otherwise Pick(12) chooses: 3 in 12 insert, 2 in 12 step back with
    // RestoreSnapshot(false), and 1 in 12 goes the other way.
    switch (blocks > 80 ? 4 : Pick(12)) {
      case 0: case 1: case 2: Insert(); break;
      case 3: Select(); f_.doc.EditBlock(AnyKind(), CVendrelDoc::EDIT_REPLACE); break;
      case 4: Select(); f_.doc.EditBlock(0, CVendrelDoc::EDIT_DELETE); break;
      // Move and copy are equally likely, both from a fresh selection to a fresh drop target.
      case 5: Select(); Drop(); f_.doc.EditBlock(0, Pick(2) ? CVendrelDoc::EDIT_MOVE : CVendrelDoc::EDIT_COPY); break;
      case 6: Select(); f_.doc.CopySelection(clipboard_); break;
      case 7: Paste(); break;
      case 8: case 9: f_.doc.RestoreSnapshot(false); break;
      case 10: f_.doc.RestoreSnapshot(true); break;
      default: ProgramChange(); break;
    }
  }

  // Uniform over 0 to count-1, so count must be at least 1.
  std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }

 private:
  std::int32_t AnyKind() { return kKinds[Pick(std::size(kKinds))]; }
  // Callers check that m_displayed is not empty before calling this.
  BlockList& AnyShown() { return *f_.doc.m_displayed[Pick(f_.doc.m_displayed.size())]; }
  CBlock* AnyBlock(BlockList& program) { return program[Pick(program.size())].get(); }
  CBlock* AnyBranch(CBlock* block) {
    // A non-if block, and one if in four, gets no branch; otherwise the if's m_pNext or m_pElse
    // with equal odds.
    if (block->m_nKind != BLOCK_IF || Pick(4) == 0) return nullptr;
    return Pick(2) ? block->m_pNext : block->m_pElse;
  }

  void Insert() {
    if (f_.doc.m_pCurrent == nullptr) return;
    f_.doc.m_posInsert = AnyBlock(*f_.doc.m_pCurrent);
    f_.doc.m_posInsertBranch = AnyBranch(f_.doc.m_posInsert);
    // A call block is drawn one time in six, and only while a main program is current and a
    // sub-program exists to call.
    const std::int32_t kind = f_.doc.IsCurrentProgramMain() && f_.doc.FindFirstSubProgram() != nullptr && Pick(6) == 0 ? BLOCK_CALL : AnyKind();
    // 1 + Pick(2) gives mode 1 or 2, the two insertions.
    CBlock* added = f_.doc.EditBlock(kind, static_cast<int>(1 + Pick(2)));
    if (added != nullptr && kind == BLOCK_CALL) {  // as the palette does it
      // The index past the main programs is the first sub-program, and the call takes that
      // program's name as well.
      const int index = f_.doc.GetMainProgramCount();
      added->m_nParam = index;
      added->m_strName = ProgramName(*f_.doc.m_programs[static_cast<std::size_t>(index)]);
    }
  }

  void Select() {
    if (f_.doc.m_displayed.empty()) return;
    BlockList& program = AnyShown();
    const std::size_t first = Pick(program.size());
    // A run of one to three blocks; an end past the program becomes nullptr, meaning up to the
    // program's end, and NormalizeSelection then widens it to whole structures.
    const std::size_t end = first + 1 + Pick(3);
    f_.doc.m_pSelProgram = &program;
    f_.doc.m_posSelFirst = program[first].get();
    f_.doc.m_posSelEnd = end < program.size() ? program[end].get() : nullptr;
    f_.doc.NormalizeSelection();
  }

  void Drop() {
    if (f_.doc.m_displayed.empty()) return;
    BlockList& program = AnyShown();
    f_.doc.m_pDropProgram = &program;
    f_.doc.m_posDrop = AnyBlock(program);
    f_.doc.m_posDropBranch = AnyBranch(f_.doc.m_posDrop);
    f_.doc.m_nDropMode = static_cast<int>(Pick(2));
  }

  void Paste() {
    if (f_.doc.m_pCurrent == nullptr) return;
    f_.doc.m_posInsert = AnyBlock(*f_.doc.m_pCurrent);
    f_.doc.m_posInsertBranch = AnyBranch(f_.doc.m_posInsert);
    if (Pick(2)) Select();
    BlockList* added = nullptr;
    // The snapshot comes before the paste so that the paste can be undone; ASSERT_TRUE returns
    // from Paste if the push fails.
    ASSERT_TRUE(f_.doc.PushSnapshot(false, true));
    f_.doc.Paste(clipboard_, static_cast<int>(1 + Pick(3)), added);
  }

  // What the program drawer does to sub-programs, while they are shown.
  void ProgramChange() {
    // The drawer's changes apply only while a sub-program is current.
    if (f_.doc.IsCurrentProgramMain() || f_.doc.m_pCurrent == nullptr) return;
    const int mainCount = f_.doc.GetMainProgramCount();
    const auto count = static_cast<int>(f_.doc.m_programs.size());
    switch (Pick(3)) {
      case 0: f_.doc.DeleteCurrentSubProgram(); break;
      case 1: {
        ASSERT_TRUE(f_.doc.PushSnapshot(false, true));
        // With 2 main and 5 programs, to ranges over 2 to 5, and 5 is past the list, so the
        // program moves to the end (nullptr).
        const auto to = static_cast<std::size_t>(mainCount) + Pick(static_cast<std::size_t>(count - mainCount) + 1);
        f_.doc.MoveProgram(f_.doc.m_pCurrent, to < f_.doc.m_programs.size() ? f_.doc.m_programs[to].get() : nullptr);
        break;
      }
      default:
        ASSERT_TRUE(f_.doc.PushSnapshot(false, true));
        // Only six names are drawn from, so programs often end up sharing a name.
        f_.doc.RenameProgram("S" + std::to_string(Pick(6)));
        break;
    }
  }

  DocumentFixture& f_;
  std::mt19937 random_;
  MemoryBlockClipboard clipboard_;
};

// Builds a program that holds one call block aimed at list index index under the name called.
BlockList Calling(std::string_view name, std::int32_t index, std::string_view called) {
  ProgramBuilder b(name);
  CBlock& call = b.Add(BLOCK_CALL);
  call.m_nParam = index;
  call.m_strName = std::string(called);
  return b.Finish();
}

TEST(EditingRandom, ThousandsOfEditsKeepTheGraphSoundAndUndoToTheStart) {
  for (const bool subGroup : {false, true}) {
    SCOPED_TRACE(subGroup ? "sub-programs shown" : "main programs shown");
    DocumentFixture f;
    // Two main programs, then A, B and C; the first calls index 4, which is C.
    ASSERT_TRUE(f.Open(ProgramsOf(Calling("主程序1", 4, "C"), ProgramBuilder("主程序2").Finish(), ProgramBuilder("A").Finish(),
                                  ProgramBuilder("B").Finish(), ProgramBuilder("C").Finish())));
    // The sub-programs run starts with program 2, A, current.
    if (subGroup) f.doc.SelectProgram(2, true);
    const Bytes start = f.doc.StoreProgramBytes();
    // Fixed seeds make every run repeat the same edits, so a failure can be reproduced.
    RandomEditor editor(f, subGroup ? 7u : 11u);
    for (int step = 0; step < 750; ++step) {
      editor.Step();
      const std::string fault = DocumentFault(f.doc.m_programs);
      ASSERT_EQ(fault, "") << "after step " << step;
      // The group that is shown never changes: in the sub-program run the current program is a
      // sub-program or none.
      ASSERT_EQ(subGroup, !f.doc.IsCurrentProgramMain() || f.doc.m_pCurrent == nullptr);
    }
    while (f.doc.RestoreSnapshot(false)) ASSERT_EQ(DocumentFault(f.doc.m_programs), "");
    // Matching the opening bytes shows that every change made during the run was recorded by a
    // snapshot.
    EXPECT_EQ(f.doc.StoreProgramBytes(), start);
  }
}

}  // namespace
