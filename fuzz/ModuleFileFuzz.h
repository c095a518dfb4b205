#pragma once

// One program read from a sub-program file or a module template, as the
// programming view reads it, into a document holding a main program and
// the sub-program "Turn". A file that is refused leaves the document as it
// was; one that is taken must leave programs that are well formed, that
// generate their text and that save into a file that loads again. A file
// whose head the file kind refuses must be one the reader refuses as a file
// of no valid format, since opening it never gets as far as the reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "editor/ModuleFiles.h"
#include "fuzz/FuzzDataFolder.h"
#include "program/BlockLinks.h"
#include "document/HeadlessProgramHost.h"
#include "program/ProgramCheck.h"
#include "program/ProgramFile.h"
#include "document/VendrelDoc.h"

using ModuleReader = ReadProgram (*)(std::span<const std::uint8_t>, const ProgramList&);

inline void FuzzModuleFile(ModuleReader read, const FileKind& kind, const std::uint8_t* data, std::size_t size) {
  HeadlessProgramHost host;
  CVendrelDoc doc(host);
  doc.OnNewDocument();
  doc.AddProgram("Turn");
  const Bytes before = doc.StoreProgramBytes();
  ReadProgram program = read(std::span<const std::uint8_t>(data, size), doc.m_programs);
  if (!program.program) {
    if (doc.StoreProgramBytes() != before) std::abort();
    if (kind.RefusesHead({data, size}) && program.refusal != kInvalidFileFormat) std::abort();
    return;
  }
  if (kind.RefusesHead({data, size})) std::abort();
  // As a sub-program, and the same file once more as a main program.
  ReadProgram again = read(std::span<const std::uint8_t>(data, size), doc.m_programs);
  SetProgramName(*program.program, doc.MakeUniqueProgramName("Imported"));
  EncodeBlockLinks(*program.program);
  if (!doc.AppendSubProgram(std::move(program.program))) std::abort();
  doc.SelectProgram(0, true);
  if (!again.program || !doc.InsertMainProgram(std::move(again.program))) std::abort();
  doc.UpdateProgramText();
  if (!IsWellFormedProgramList(doc.m_programs) || !ReadProgramFile(doc.StoreProgramBytes())) std::abort();
}
