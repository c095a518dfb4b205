#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include "platform/PrintModule.h"

// A print service for tests: the print dialog answers from the script and
// sends what is printed into a PDF file; the preview draws its pages into
// a PDF file too instead of showing a window. The PDF files are written by
// the print module beside the tests.
class ScriptedPrintDialogs final : public PrintModule {
 public:
  explicit ScriptedPrintDialogs(QString pdfPath) : pdfPath_(std::move(pdfPath)) {}

  bool Print(const QString&, const PagePainter& paint, QWidget*) override {
    ++dialogs;
    return accept && PrintToPdf(pdfPath_, Paper(), paint);
  }
  void Preview(const QString&, const PagePainter& paint, QWidget*) override {
    ++previews;
    PrintToPdf(pdfPath_, Paper(), paint);
  }
  bool PrintToPdf(const QString& path, const QPageLayout& layout, const PagePainter& paint) override {
    PrintModule* module = LoadedPrintModule();
    return module != nullptr && module->PrintToPdf(path, layout, paint);
  }

  bool accept = true;
  int dialogs = 0;
  int previews = 0;

 private:
  static QPageLayout Paper() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
  }

  QString pdfPath_;
};

// Installs the scripted print service for the lifetime of the guard.
class ScriptedPrinting {
 public:
  explicit ScriptedPrinting(const QString& pdfPath) : scripted_(pdfPath), previous_(ReplacePrinting(&scripted_)) {}
  ~ScriptedPrinting() { ReplacePrinting(previous_); }
  ScriptedPrinting(const ScriptedPrinting&) = delete;
  ScriptedPrinting& operator=(const ScriptedPrinting&) = delete;

  ScriptedPrintDialogs* const dialogs = &scripted_;

 private:
  ScriptedPrintDialogs scripted_;
  PrintModule* previous_;
};
