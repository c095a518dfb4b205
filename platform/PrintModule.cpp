/*
 * Chooses what the program prints with: a replacement set by ReplacePrinting comes first, then the
 * module beside the program, then NoPrinting, which prints nothing and opens no preview.
 */
#include "platform/PrintModule.h"

#include "platform/ProgramModule.h"

namespace {

class NoPrinting final : public PrintModule {
 public:
  bool Print(const QString&, const PagePainter&, QWidget*) override { return false; }
  void Preview(const QString&, const PagePainter&, QWidget*) override {}
  bool PrintToPdf(const QString&, const QPageLayout&, const PagePainter&) override { return false; }
};

PrintModule*& Replacement() {
  static PrintModule* replacement = nullptr;
  return replacement;
}

}  // namespace

PrintModule* LoadPrintModule(const QString& folder, QString& error) {
  return LoadModule<PrintModule>(folder, kPrintModuleFile, kPrintModuleEntry, error);
}

PrintModule* LoadedPrintModule() {
  // Loaded on the first call only; a failed load stays null, is warned about once, and later calls
  // fall through to NoPrinting without trying again.
  static PrintModule* const module =
      LoadBesideProgram<PrintModule>(kPrintModuleFile, kPrintModuleEntry, "printing").module;
  return module;
}

PrintModule& Printing() {
  if (Replacement() != nullptr) return *Replacement();
  if (PrintModule* module = LoadedPrintModule()) return *module;
  static NoPrinting none;
  return none;
}

PrintModule* ReplacePrinting(PrintModule* replacement) {
  std::swap(Replacement(), replacement);
  return replacement;
}
