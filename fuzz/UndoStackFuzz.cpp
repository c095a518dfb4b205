// Undoes from an undo stack file holding arbitrary bytes. A stack that is
// refused leaves the document exactly as it was; one that is taken gives a
// well-formed document that can be edited and the edit undone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "fuzz/FuzzDataFolder.h"
#include "program/DataFolder.h"
#include "document/HeadlessProgramHost.h"
#include "program/ProgramCheck.h"
#include "document/VendrelDoc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UseFreshDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HeadlessProgramHost host;
  CVendrelDoc doc(host);
  doc.OnNewDocument();
  doc.EditBlock(BLOCK_IF, CVendrelDoc::EDIT_INSERT_AFTER);
  {
    std::ofstream stack(UserDataFile(UndoStackFileName(false, doc.m_nTempFileNumber)), std::ios::binary | std::ios::trunc);
    stack.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const Bytes before = doc.StoreProgramBytes();
  if (!doc.RestoreSnapshot(false)) {
    if (doc.StoreProgramBytes() != before) std::abort();
    return 0;
  }
  if (!IsWellFormedProgramList(doc.m_programs)) std::abort();
  // The restored programs can be edited, and the edit undone.
  const Bytes restored = doc.StoreProgramBytes();
  doc.EditBlock(BLOCK_IF, CVendrelDoc::EDIT_INSERT_AFTER);
  for (const auto& program : doc.m_programs) {
    if (!IsConsistentProgram(*program)) std::abort();
  }
  if (!doc.RestoreSnapshot(false) || doc.StoreProgramBytes() != restored) std::abort();
  return 0;
}
