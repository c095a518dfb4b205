/*
 * Runs the shared module-file check with the sub-program reader and its file kind, after making a
 * fresh data folder.
 */
#include "fuzz/ModuleFileFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UseFreshDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzModuleFile(ReadSubProgramFile, kSubProgramFileKind, data, size);
  return 0;
}
