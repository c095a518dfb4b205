#pragma once

#include <iostream>
#include <string>

#include "document/HeadlessProgramHost.h"
#include "document/VendrelDoc.h"

// Opens a program file into the document as the open command does; on
// failure the document's message goes to stderr.
inline bool OpenForTool(CVendrelDoc& doc, const HeadlessProgramHost& host, const std::string& path) {
  const std::size_t before = host.messages.size();
  if (doc.OpenProgramFile(path)) return true;
  for (std::size_t i = before; i < host.messages.size(); ++i) std::cerr << host.messages[i].text << '\n';
  return false;
}

// Opens the file and makes its main program number `mainProgram` (from 1)
// current, as gen-c and build both need; a number past the file's main
// programs is reported on stderr.
inline bool OpenMainProgramForTool(CVendrelDoc& doc, const HeadlessProgramHost& host, const std::string& path,
                                   int mainProgram) {
  if (!OpenForTool(doc, host, path)) return false;
  if (mainProgram > doc.GetMainProgramCount()) {
    std::cerr << "corvan-tool: the file has " << doc.GetMainProgramCount() << " main programs\n";
    return false;
  }
  doc.SelectProgram(mainProgram - 1, true);
  return true;
}
