/*
 * Provides the Qt file dialog behind FileDialogService, held in a static pointer that
 * SetFileDialogService can swap. Choose turns a Request into a modal QFileDialog and returns the
 * first selected file, with the default extension added when it has none. QtNameFilters converts
 * the program's "caption|patterns" pairs into Qt's filter list.
 */
#include "platform/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "platform/FileDialogList.h"
#include "platform/MessageService.h"

namespace {

class QtFileDialogService : public FileDialogService {
 public:
  std::optional<QString> Choose(const Request& request) override {
    QFileDialog dialog(DialogOwner());
    ShowFilesInDefaultLocale(dialog);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Each filter shows its caption alone, as the program words it; Qt
    // takes the patterns from the details that this hides.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(QtNameFilters(request.filter));
    dialog.setDefaultSuffix(request.defaultExtension);
    // Turning this option off makes the dialog ask before overwriting an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (!request.folder.isEmpty()) dialog.setDirectory(request.folder);
    if (!request.initialName.isEmpty()) dialog.selectFile(request.initialName);
    // A cancelled dialog, or one with no selection, yields nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return WithDefaultExtension(dialog.selectedFiles().first(), request.defaultExtension);
  }
};

std::unique_ptr<FileDialogService>& Service() {
  // The service is created on first use.
  static std::unique_ptr<FileDialogService> service = std::make_unique<QtFileDialogService>();
  return service;
}

}  // namespace

FileDialogService& FileDialogs() { return *Service(); }

std::unique_ptr<FileDialogService> SetFileDialogService(std::unique_ptr<FileDialogService> service) {
  // The previous service is handed back so the caller can restore it.
  std::swap(Service(), service);
  return service;
}

QString QtNameFilters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  // "程序图文件(*.rbt)|*.rbt||" splits into caption, pattern, "", "". The first pair gives
  // "程序图文件(*.rbt) (*.rbt)", and the empty caption at index 2 stops the loop.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString patterns = parts[i + 1];
    // Qt separates patterns with spaces: "*.a;*.b" becomes "*.a *.b".
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

QString WithDefaultExtension(const QString& path, const QString& extension) {
  // "prog" becomes "prog.rbt", while "prog.txt" keeps its own suffix.
  if (extension.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  return path + QLatin1Char('.') + extension;
}
