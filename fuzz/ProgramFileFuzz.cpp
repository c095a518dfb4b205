// Reads arbitrary bytes as a program file, as opening one does, then
// generates the C text of every main program under every controller model.
// A file that loads must also write back into one that loads again, and
// must pass the program file kind's head test, which opening puts first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzDataFolder.h"
#include "document/HeadlessProgramHost.h"
#include "program/Ports.h"
#include "program/ProgramFile.h"
#include "document/VendrelDoc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UseFreshDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HeadlessProgramHost host;
  CVendrelDoc doc(host);
  doc.LoadProgramBytes({data, size});
  if (doc.m_bLoadFailed) return 0;
  if (kProgramFileKind.RefusesHead({data, size})) std::abort();
  for (int model = 0; model < 3; ++model) {
    g_deviceType = model;
    for (int i = 0; i < doc.GetMainProgramCount(); ++i) {
      doc.SelectProgram(i, true);
      doc.UpdateProgramText();
    }
  }
  if (!ReadProgramFile(doc.StoreProgramBytes())) std::abort();
  return 0;
}
