/*
 * Keeps one print-dialog service for the process: Qt's own dialogs until SetPrintDialogService
 * swaps in another, and PrintDialogs() hands out whichever is held.
 */
#include "platform/PrintDialogs.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

class QtPrintDialogService : public PrintDialogService {
 public:
  bool ChoosePrinter(QPrinter& printer, QWidget* parent) override {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
  }

  void Preview(QPrinter& printer, const PagePainter& paint, QWidget* parent) override {
    QPrintPreviewDialog dialog(&printer, parent);
    // The preview asks for its pages each time its settings change, so the painter may run several
    // times; paint is held by reference and outlives exec().
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* target) { paint(*target); });
    dialog.exec();
  }
};

std::unique_ptr<PrintDialogService>& Service() {
  static std::unique_ptr<PrintDialogService> service = std::make_unique<QtPrintDialogService>();
  return service;
}

}  // namespace

PrintDialogService& PrintDialogs() { return *Service(); }

std::unique_ptr<PrintDialogService> SetPrintDialogService(std::unique_ptr<PrintDialogService> service) {
  // The held service and the argument trade places, so the caller gets back the one that was in
  // use.
  std::swap(Service(), service);
  return service;
}
