// Pastes arbitrary bytes from the clipboard in every insertion mode into a
// document holding an if, a loop and a sub-program, with the selection on
// the loop. Whatever is refused or pasted, the programs must stay well
// formed and save into a file that loads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzDataFolder.h"
#include "document/HeadlessProgramHost.h"
#include "program/ProgramCheck.h"
#include "program/ProgramFile.h"
#include "document/VendrelDoc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UseFreshDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HeadlessProgramHost host;
  CVendrelDoc doc(host);
  doc.OnNewDocument();
  doc.AddProgram("Sub");
  doc.SelectProgram(0, true);
  doc.EditBlock(BLOCK_IF, CVendrelDoc::EDIT_INSERT_AFTER);
  doc.m_posInsert = doc.m_programs[0]->at(2).get();  // the then placeholder
  CBlock* loop = doc.EditBlock(BLOCK_WHILE, CVendrelDoc::EDIT_INSERT_AFTER);
  MemoryBlockClipboard clipboard;
  clipboard.data[std::string(kBlockClipFormat)] = Bytes(data, data + size);
  for (int mode = INSERT_AFTER; mode <= INSERT_REPLACE; ++mode) {
    doc.m_pSelProgram = doc.m_programs[0].get();
    doc.m_posSelFirst = loop;
    doc.m_posSelEnd = nullptr;
    doc.NormalizeSelection();
    BlockList* added = nullptr;
    doc.Paste(clipboard, mode, added);
    for (const auto& program : doc.m_programs) {
      if (!IsConsistentProgram(*program)) std::abort();
    }
    if (!IsWellFormedProgramList(doc.m_programs) || !ReadProgramFile(doc.StoreProgramBytes())) std::abort();
    if (doc.m_pCurrent != nullptr) loop = doc.m_pCurrent->front().get()->m_pNext;
  }
  return 0;
}
