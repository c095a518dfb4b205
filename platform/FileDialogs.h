#pragma once

#include <QString>
#include <memory>
#include <optional>

// Open and save dialogs. Filters are given as the program states them,
// "程序图文件(*.rbt)|*.rbt||": pairs of a caption and a pattern list,
// separated by "|". Tests replace the service with a scripted one.
class FileDialogService {
 public:
  struct Request {
    bool open = true;            // false: a save dialog
    QString filter;              // "caption|patterns|...||"
    QString defaultExtension;    // without the dot; appended when the name has none
    QString initialName;         // the proposed file name (save)
    QString folder;              // where the dialog opens; empty: wherever it likes
  };

  virtual ~FileDialogService() = default;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<QString> Choose(const Request& request) = 0;
};

FileDialogService& FileDialogs();
std::unique_ptr<FileDialogService> SetFileDialogService(std::unique_ptr<FileDialogService> service);

// "程序图文件(*.rbt)|*.rbt||" as Qt's name filter list "程序图文件(*.rbt) (*.rbt)";
// the dialog hides the details in parentheses that Qt takes the patterns
// from, so that each filter shows its caption alone.
QString QtNameFilters(const QString& filter);
// The path with ".ext" appended when its file name has no extension.
QString WithDefaultExtension(const QString& path, const QString& extension);
