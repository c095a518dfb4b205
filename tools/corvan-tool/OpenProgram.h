#pragma once

#include <iostream>
#include <string>

#include "program/HeadlessProgramHost.h"
#include "program/VendrelDoc.h"

// Opens a program file into the document as the open command does; on
// failure the document's message goes to stderr.
inline bool OpenForTool(CVendrelDoc& doc, const HeadlessProgramHost& host, const std::string& path) {
  const std::size_t before = host.messages.size();
  if (doc.OpenProgramFile(path)) return true;
  for (std::size_t i = before; i < host.messages.size(); ++i) std::cerr << host.messages[i].text << '\n';
  return false;
}
