/*
 * Gives editor tests a programming view that runs with no display, built from three parts.
 * ScriptedViewWindow records every call the view makes into plain vectors and answers each dialog
 * from a queue that tests fill beforehand. ViewDocumentHost sends the document's drawer and
 * message calls to that same window, and its chart refresh and insert-mode queries to the view
 * once it is linked. ViewFixture builds the window, host, document and view in that order and
 * opens a new document. Its helpers then read programs, block kinds and calls straight from
 * doc.m_programs and drive the view through palette clicks and selections.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "resources/CommandIds.h"
#include "editor/ModuleFiles.h"
#include "editor/PaletteTables.h"
#include "editor/TemplateLibrary.h"
#include "editor/VendrelViewController.h"
#include "program/BlockClipboard.h"
#include "document/ProgramDocumentHost.h"
#include "tests/editor/LayoutFixture.h"
#include "tests/support/TempFolder.h"

// A chart window that asks for nothing.
struct QuietChartWindow : ProgramFlowWindow {
  void InvalidateChart() override {}
  void SetMouseCapture(bool) override {}
  void ScrollBarsChanged() override {}
};

// The programming view's window without a display: two real chart
// controllers, the program drawer as captions, the boxes it was asked to
// show, and dialogs that answer from a script (none scripted: cancelled).
struct ScriptedViewWindow : VendrelViewWindow {
  QuietChartWindow chartWindows[2];
  // The chartWindows array is declared before these controllers, so it is built first and each
  // controller gets its own live window.
  ProgramFlowController mainChart{chartWindows[0]};
  ProgramFlowController subChart{chartWindows[1]};
  bool mainShown = true;
  std::vector<std::string> drawer;
  std::vector<std::string> messages;

  std::vector<std::vector<ContextMenuItem>> menus;
  std::deque<int> menuChoices;
  std::deque<NewSubProgramChoice> newSubPrograms;
  std::deque<std::string> renames;
  std::deque<std::string> templateNames;
  std::deque<TemplateChoice> templateChoices;
  std::deque<std::string> subProgramFiles;
  std::vector<std::string> proposedFileNames;
  std::vector<std::string> proposedTemplateNames;
  std::vector<const CBlock*> propertiesOf;

  MemoryBlockClipboard clipboard;
  TempFolder folder;
  // The folder member is declared above this one, so the temporary folder exists before both
  // template paths are made from it.
  TemplateLibrary templates{folder.path() / "user", folder.path() / "system", "module", "zqfuntempl",
                            kModuleTemplateFileKind};

  // The field side and the code editor.
  bool fieldOpen = false;
  bool fieldFilesOpen = true;
  bool linkAccepted = false;
  std::vector<std::string> fieldCalls;
  std::vector<std::string> codeEditorTexts;
  std::vector<bool> prints;

  ScriptedViewWindow() {
    // Both charts get the same box image sizes and a 900 by 700 client area before any program
    // reaches them, so the main group and the sub-program group lay out alike.
    for (ProgramFlowController* chart : {&mainChart, &subChart}) {
      chart->SetBoxImageSizes(kSizes);
      chart->OnSize(900, 700);
    }
  }

  ProgramFlowController& Chart(bool mainGroup) override { return mainGroup ? mainChart : subChart; }
  void ShowChart(bool mainGroup) override { mainShown = mainGroup; }
  void ClearProgramDrawer() override { drawer.clear(); }
  // The index is clamped to the drawer's size, so an index past the end appends. For example, with
  // two captions, index 5 inserts at position 2. A negative index becomes a huge size_t and also
  // appends.
  void InsertMainProgramItem(const std::string& caption, int index) override {
    drawer.insert(drawer.begin() + std::min<std::size_t>(static_cast<std::size_t>(index), drawer.size()), caption);
  }
  void AddSubProgramItem(const std::string& caption) override { drawer.push_back(caption); }
  // at() throws std::out_of_range for an index outside the drawer, so a wrong index makes the test
  // fail instead of writing out of bounds.
  void SetProgramItemText(int index, const std::string& caption) override { drawer.at(static_cast<std::size_t>(index)) = caption; }
  void ShowMessage(std::string_view text, MessageIcon) override { messages.emplace_back(text); }
  // Keeps the offered items for later checks and returns the next scripted choice, or 0 when the
  // script is empty.
  int TrackContextMenu(const std::vector<ContextMenuItem>& items) override {
    menus.push_back(items);
    return Next(menuChoices).value_or(0);
  }
  std::optional<NewSubProgramChoice> RunNewSubProgramDialog() override { return Next(newSubPrograms); }
  std::optional<std::string> RunRenameDialog(const std::string&) override { return Next(renames); }
  std::optional<std::string> ChooseTemplateName(const std::string& initialName) override {
    proposedTemplateNames.push_back(initialName);
    return Next(templateNames);
  }
  std::optional<TemplateChoice> ChooseTemplate() override { return Next(templateChoices); }
  std::optional<std::string> ChooseSubProgramFile(const std::string& initialName) override {
    proposedFileNames.push_back(initialName);
    return Next(subProgramFiles);
  }
  void EditBlockProperties(CBlock& block) override { propertiesOf.push_back(&block); }
  BlockClipboard& Clipboard() override { return clipboard; }
  const TemplateLibrary& ModuleTemplates() const override { return templates; }
  bool ActivateOpenField() override {
    fieldCalls.push_back("activate");
    return fieldOpen;
  }
  bool OpenFieldFile(const std::string& path) override {
    fieldCalls.push_back("open " + path);
    return fieldFilesOpen;
  }
  bool OpenNewField() override {
    fieldCalls.push_back("new");
    return true;
  }
  bool RunLinkFieldDialog() override {
    fieldCalls.push_back("link");
    return linkAccepted;
  }
  void OpenCodeEditor(const std::string& text) override { codeEditorTexts.push_back(text); }
  void PrintGrid(bool preview) override { prints.push_back(preview); }

  // Takes scripted answers front-first, moving each one out and dropping it. An empty queue gives
  // nullopt, which the dialogs above pass on as a cancel.
  template <class T>
  static std::optional<T> Next(std::deque<T>& script) {
    if (script.empty()) return std::nullopt;
    T value = std::move(script.front());
    script.pop_front();
    return value;
  }
};

// The program document's window side as the application gives it: the
// text pane and the messages kept, the drawer and the chart the view's.
struct ViewDocumentHost : ProgramDocumentHost {
  ScriptedViewWindow& window;
  VendrelViewController* view = nullptr;
  std::string paneText;
  int markStart = -1;
  int markEnd = -1;

  explicit ViewDocumentHost(ScriptedViewWindow& w) : window(w) {}
  void SetProgramPaneText(std::string text, int start, int end) override {
    paneText = std::move(text);
    markStart = start;
    markEnd = end;
  }
  std::string ProgramPaneText() const override { return paneText; }
  void ClearProgramDrawer() override { window.ClearProgramDrawer(); }
  void AddProgramDrawerItem(const std::string& caption, const ProgramDrawerImages&) override {
    window.drawer.push_back(caption);
  }
  void RemoveProgramItem(int index) override { window.drawer.erase(window.drawer.begin() + index); }
  void RefreshChart() override {
    // view stays null until ViewFixture links it, so a refresh asked for before that does nothing.
    if (view != nullptr) view->RefreshFlowCtrl();
  }
  // Until a view is linked, the document is told to insert after.
  InsertMode CurrentInsertMode() const override { return view != nullptr ? view->GetInsertMode() : INSERT_AFTER; }
  void ShowMessage(std::string_view text, MessageIcon icon) override { window.ShowMessage(text, icon); }
  void SetModifiedFlag(bool) override {}
  void StopSimulationRun() override {}
};

// A new program document in a programming view, as the program starts.
struct ViewFixture {
  // Members are built in declaration order, and each one needs the ones above it: the host needs
  // the window, the document needs the host, and the view needs the document and the window.
  ScriptedViewWindow window;
  ViewDocumentHost host{window};
  CVendrelDoc doc{host};
  VendrelViewController view{doc, window};

  ViewFixture() {
    // The view is linked before OnNewDocument, so any chart refresh or insert-mode query the new
    // document makes already reaches it.
    host.view = &view;
    doc.OnNewDocument();
    view.OnInitialUpdate();
  }

  BlockList& Program(int index) { return *doc.m_programs.at(static_cast<std::size_t>(index)); }
  CBlock* At(int program, int block) { return Program(program).at(static_cast<std::size_t>(block)).get(); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& program : doc.m_programs) names.push_back(ProgramName(*program));
    return names;
  }
  std::vector<std::int32_t> Kinds(int program) {
    std::vector<std::int32_t> kinds;
    for (const auto& block : Program(program)) kinds.push_back(block->m_nKind);
    return kinds;
  }
  // Every program's name and block kinds, to see that nothing changed.
  std::string Shape() const {
    // Gives, for example, "Main: 1 4; A: ; " for two programs, so one string comparison shows that
    // no name or kind changed.
    std::string shape;
    for (const auto& program : doc.m_programs) {
      shape += ProgramName(*program) + ":";
      for (const auto& block : *program) shape += " " + std::to_string(block->m_nKind);
      shape += "; ";
    }
    return shape;
  }
  // Collects m_nParam of each BLOCK_CALL block in program order and skips every other kind.
  std::vector<int> Calls(int program) {
    std::vector<int> calls;
    for (const auto& block : Program(program)) {
      if (block->m_nKind == BLOCK_CALL) calls.push_back(block->m_nParam);
    }
    return calls;
  }

  // A palette click on the kind, wherever its drawer is.
  void Click(std::int32_t kind) {
    // Searches the drawers in table order and clicks the first match, never in the program drawer.
    // FAIL() returns only from this helper, so the calling test goes on with a recorded failure.
    for (int d = 0; d < kPaletteDrawerCount; ++d) {
      const auto kinds = PaletteDrawerTable[static_cast<std::size_t>(d)].kinds;
      for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == kind && d != kProgramDrawer) return view.OnPaletteItem(d, static_cast<int>(i));
      }
    }
    FAIL() << "no palette item for kind " << kind;
  }
  void ClickProgram(int index) { view.OnPaletteItem(kProgramDrawer, index); }

  // The main program and two sub-programs A and B, the main program calling
  // B; the main group shows.
  void MakeTwoSubPrograms() {
    doc.AddProgram("A");
    doc.AddProgram("B");
    doc.SelectProgram(0, true);
    window.ClearProgramDrawer();
    doc.FillProgramDrawer();
    // After the two AddProgram calls, B is the last program, so its index is the size minus one.
    // The drawer is refilled first so that index names it.
    ClickProgram(static_cast<int>(doc.m_programs.size()) - 1);  // a call of B
  }
  // Makes the sub-program group current at its first program.
  void ShowSubPrograms() { view.Execute(Cmd::kViewSubPrograms); }
  // Selects the blocks [first, end) of a program as the chart would.
  void Select(int program, int first, int end) {
    std::vector<CBlock*> blocks;
    for (int i = first; i < end; ++i) blocks.push_back(At(program, i));
    // The blocks go in through the same selection-change entry the chart uses, so the view's
    // selection state matches a real drag.
    view.OnSelectionChanged(blocks);
  }
  // The chart column of a program in the group on show.
  int Column(int program) const {
    // In the sub-program group, columns start after the main programs. For example, with one main
    // program, program 2 sits in column 1.
    return program - (view.ShowingMain() ? 0 : doc.GetMainProgramCount());
  }
};
