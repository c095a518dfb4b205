#pragma once

#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "program/BlockLinks.h"
#include "program/FileBytes.h"
#include "document/HeadlessProgramHost.h"
#include "program/ProgramFile.h"
#include "document/VendrelDoc.h"
#include "tests/support/TempFolder.h"

// Programs in a vector; a braced list would have to copy them.
template <class... Programs>
std::vector<BlockList> ProgramsOf(Programs... programs) {
  std::vector<BlockList> list;
  (list.push_back(std::move(programs)), ...);
  return list;
}

inline ProgramList MakeProgramList(std::vector<BlockList> programs) {
  ProgramList list;
  for (auto& program : programs) list.push_back(std::make_unique<BlockList>(std::move(program)));
  return list;
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A program document on a windowless host, with a folder for its files.
struct DocumentFixture {
  HeadlessProgramHost host;
  CVendrelDoc doc{host};
  TempFolder folder;

  DocumentFixture() { doc.OnNewDocument(); }

  // Opens a file holding these programs, as the open command does.
  bool Open(std::vector<BlockList> programs, const std::string& name = "p.rbt") {
    ProgramList list = MakeProgramList(std::move(programs));
    WriteBytes(folder.File(name), WriteProgramFile(list, ""));
    return doc.OpenProgramFile(folder.File(name));
  }

  BlockList& Program(int index) { return *doc.m_programs.at(static_cast<std::size_t>(index)); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& program : doc.m_programs) names.push_back(ProgramName(*program));
    return names;
  }

  // The called list index of every call block of the program, in list order.
  std::vector<int> Calls(int program) {
    std::vector<int> calls;
    for (const auto& block : Program(program)) {
      if (block->m_nKind == BLOCK_CALL) calls.push_back(block->m_nParam);
    }
    return calls;
  }
};
