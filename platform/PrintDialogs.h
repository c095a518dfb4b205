#pragma once

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// The print dialog and the print preview window. Tests replace the service
// with a scripted one, so that no test blocks on a modal dialog.
class PrintDialogService {
 public:
  // Draws every page of the document into the printer it is given.
  using PagePainter = std::function<void(QPrinter& printer)>;

  virtual ~PrintDialogService() = default;
  // Lets the user choose the printer and its settings; false when cancelled.
  virtual bool ChoosePrinter(QPrinter& printer, QWidget* parent) = 0;
  // Shows the pages until the user closes the preview (printing from it
  // when asked).
  virtual void Preview(QPrinter& printer, const PagePainter& paint, QWidget* parent) = 0;
};

PrintDialogService& PrintDialogs();
// Replaces the service; returns the previous one.
std::unique_ptr<PrintDialogService> SetPrintDialogService(std::unique_ptr<PrintDialogService> service);
