#pragma once

#include <QPrinter>
#include <QString>
#include <memory>

#include "platform/PrintDialogs.h"

// A print service for tests: the print dialog answers from the script and
// sends what is printed into a PDF file; the preview draws its pages into
// a PDF file too instead of showing a window.
class ScriptedPrintDialogs : public PrintDialogService {
 public:
  explicit ScriptedPrintDialogs(QString pdfPath) : pdfPath_(std::move(pdfPath)) {}

  bool ChoosePrinter(QPrinter& printer, QWidget*) override {
    ++dialogs;
    if (!accept) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath_);
    return true;
  }
  void Preview(QPrinter& printer, const PagePainter& paint, QWidget*) override {
    ++previews;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath_);
    paint(printer);
  }

  bool accept = true;
  int dialogs = 0;
  int previews = 0;

 private:
  QString pdfPath_;
};

// Installs the scripted print service for the lifetime of the guard.
class ScriptedPrinting {
 public:
  explicit ScriptedPrinting(const QString& pdfPath) {
    auto service = std::make_unique<ScriptedPrintDialogs>(pdfPath);
    dialogs = service.get();
    previous_ = SetPrintDialogService(std::move(service));
  }
  ~ScriptedPrinting() { SetPrintDialogService(std::move(previous_)); }
  ScriptedPrinting(const ScriptedPrinting&) = delete;
  ScriptedPrinting& operator=(const ScriptedPrinting&) = delete;

  ScriptedPrintDialogs* dialogs;

 private:
  std::unique_ptr<PrintDialogService> previous_;
};
