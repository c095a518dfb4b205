// The print module: Qt's print dialog, print preview window and printers,
// in a library of their own that the program loads when it first prints.
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "platform/PrintModule.h"

namespace {

// Wraps a QPrinter that the caller owns; each job is made inside the printer's scope so that it
// never outlives it.
class PrinterJob final : public PrintJob {
 public:
  explicit PrinterJob(QPrinter& printer) : printer_(printer) {}
  QPagedPaintDevice& Pages() override { return printer_; }
  int Resolution() const override { return printer_.resolution(); }
  void Abort() override { printer_.abort(); }
  QString OutputFile() const override { return printer_.outputFileName(); }
  void SetOutputFile(const QString& path) override { printer_.setOutputFileName(path); }

 private:
  QPrinter& printer_;
};

class QtPrintModule final : public PrintModule {
 public:
  bool Print(const QString& name, const PagePainter& paint, QWidget* parent) override {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(name);
    {
      QPrintDialog dialog(&printer, parent);
      if (dialog.exec() != QDialog::Accepted) return false;
    }
    PrinterJob job(printer);
    return paint(job);
  }

  void Preview(const QString& name, const PagePainter& paint, QWidget* parent) override {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(name);
    QPrintPreviewDialog dialog(&printer, parent);
    // The preview asks for its pages each time its settings change, so this painter may run
    // several times; the painter's result is ignored here.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter* target) {
      PrinterJob job(*target);
      paint(job);
    });
    dialog.exec();
  }

  bool PrintToPdf(const QString& path, const QPageLayout& layout, const PagePainter& paint) override {
    QPrinter printer(QPrinter::HighResolution);
    // A PDF print has no dialog: the format, the file and the page layout are set directly before
    // the pages are drawn.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(layout);
    PrinterJob job(printer);
    return paint(job);
  }
};

}  // namespace

// The entry the program looks up by kPrintModuleEntry; the function-local static gives one
// instance for the process.
extern "C" Q_DECL_EXPORT PrintModule* CorvanPrintModule() {
  static QtPrintModule module;
  return &module;
}
