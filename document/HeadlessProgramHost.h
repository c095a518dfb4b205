/*
 * Declares the windowless host. Each override writes into a public field instead of a window, and
 * counters tally chart refreshes and run stops. ProgramPaneText returns exactly the text last set,
 * since no user types into it.
 */
#pragma once

#include <string>
#include <vector>

#include "document/ProgramDocumentHost.h"

// A host without windows: it keeps what the windows would show, so that the
// command-line tools and the tests can read it back.
class HeadlessProgramHost : public ProgramDocumentHost {
 public:
  struct Message {
    std::string text;
    MessageIcon icon;
  };

  void SetProgramPaneText(std::string text, int markStart, int markEnd) override;
  std::string ProgramPaneText() const override { return paneText; }
  // Clears both vectors together to keep them the same length.
  void ClearProgramDrawer() override {
    drawerCaptions.clear();
    drawerImages.clear();
  }
  void AddProgramDrawerItem(const std::string& caption, const ProgramDrawerImages& images) override;
  void RemoveProgramItem(int index) override;
  void RefreshChart() override { ++chartRefreshes; }
  InsertMode CurrentInsertMode() const override { return insertMode; }
  void ShowMessage(std::string_view text, MessageIcon icon) override;
  void SetModifiedFlag(bool value) override { modified = value; }
  void StopSimulationRun() override { ++runStops; }

  std::string paneText;
  // Both start at -1, the interface's value for nothing marked.
  int markStart = -1;
  int markEnd = -1;
  std::vector<std::string> drawerCaptions;
  std::vector<ProgramDrawerImages> drawerImages;
  int chartRefreshes = 0;
  // This is what CurrentInsertMode returns; the document's ResetInsertPoint reads it to choose the
  // first or last block.
  InsertMode insertMode = INSERT_AFTER;
  std::vector<Message> messages;
  bool modified = false;
  int runStops = 0;
};
