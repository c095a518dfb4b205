/*
 * Records each call from the program document into the host's public fields, in call order, so
 * that tools and tests can read them back.
 */
#include "document/HeadlessProgramHost.h"

#include <utility>

void HeadlessProgramHost::SetProgramPaneText(std::string text, int start, int end) {
  paneText = std::move(text);
  markStart = start;
  markEnd = end;
}

void HeadlessProgramHost::AddProgramDrawerItem(const std::string& caption, const ProgramDrawerImages& images) {
  drawerCaptions.push_back(caption);
  drawerImages.push_back(images);
}

// An index outside the drawer is ignored. Both vectors are erased at the same position so captions
// and images stay paired.
void HeadlessProgramHost::RemoveProgramItem(int index) {
  if (index < 0 || index >= static_cast<int>(drawerCaptions.size())) return;
  drawerCaptions.erase(drawerCaptions.begin() + index);
  drawerImages.erase(drawerImages.begin() + index);
}

void HeadlessProgramHost::ShowMessage(std::string_view text, MessageIcon icon) {
  messages.push_back({std::string(text), icon});
}
