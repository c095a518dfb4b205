#pragma once

#include <QString>
#include <functional>

class QPageLayout;
class QPagedPaintDevice;
class QWidget;

// Printing is done by a small module of ours beside the program, loaded
// when something is first printed or previewed (platform/ProgramModule.h):
// a start that prints nothing need not load the print support behind it.

// One print as its pages are drawn: on the printer chosen in the print
// dialog, into the preview window, or into a PDF file.
class PrintJob {
 public:
  // The pages: a QPainter begun on them draws the first, newPage() starts
  // the next, and the painter's end sends them off.
  virtual QPagedPaintDevice& Pages() = 0;
  // Printer pixels per inch.
  virtual int Resolution() const = 0;
  // Abandons the print while its painter is still active: nothing of it
  // is printed.
  virtual void Abort() = 0;
  // The file a print into a file goes to; empty for a printer.
  virtual QString OutputFile() const = 0;
  virtual void SetOutputFile(const QString& path) = 0;

 protected:
  ~PrintJob() = default;
};

// Draws the pages of a print; false when it could not or was cancelled.
using PagePainter = std::function<bool(PrintJob& job)>;

// The print dialog, the print preview window and prints into PDF files.
class PrintModule {
 public:
  // The print dialog for the document `name`; when the user prints,
  // `paint` draws the pages on the printer chosen. False when cancelled or
  // when the pages were not printed.
  virtual bool Print(const QString& name, const PagePainter& paint, QWidget* parent) = 0;
  // The pages in the preview window until the user closes it (printing
  // from it when asked).
  virtual void Preview(const QString& name, const PagePainter& paint, QWidget* parent) = 0;
  // The pages into the PDF file `path`, laid out on `layout`, at the
  // printers' high resolution; false when they were not printed.
  virtual bool PrintToPdf(const QString& path, const QPageLayout& layout, const PagePainter& paint) = 0;

 protected:
  ~PrintModule() = default;
};

// The module's file beside the program, and the function it exports.
inline constexpr char kPrintModuleFile[] = "corvan-print.so";
inline constexpr char kPrintModuleEntry[] = "CorvanPrintModule";

// The module in `folder` (LoadModule).
PrintModule* LoadPrintModule(const QString& folder, QString& error);

// The module beside the running program, loaded by the first call; null
// when it is missing or does not load.
PrintModule* LoadedPrintModule();

// What the program prints with: the module beside it, or what replaces it
// (a test's scripted dialogs). Without either nothing is printed: every
// print is false and no preview window opens.
PrintModule& Printing();
// Replaces the module until called again; null puts the module back.
// Returns the replacement before.
PrintModule* ReplacePrinting(PrintModule* replacement);
