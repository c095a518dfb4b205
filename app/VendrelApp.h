#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/Command.h"

class CMainFrame;
class ProgramViewHost;
class DocTemplate;
class Document;
class QUrl;

// The application: the three document templates (program, field, C
// source), the main frame, the application commands (new, open, recent
// programs, exit, help, about) and the rule that the field is offered for
// saving before the program side changes or the program ends.
class CVendrelApp : public QObject, public CommandTarget {
  Q_OBJECT

 public:
  CVendrelApp();
  ~CVendrelApp() override;

  // Start-up: the recent lists, the templates, the main frame, then the
  // command line (no argument: a new program; a path: opened by its
  // extension). False ends start-up; the main window is shown maximised
  // otherwise.
  bool InitInstance(const QStringList& arguments);

  CMainFrame* MainFrame() const { return mainFrame_.get(); }
  DocTemplate* ProgramTemplate() const { return programTemplate_.get(); }
  DocTemplate* FieldTemplate() const { return fieldTemplate_.get(); }
  DocTemplate* SourceTemplate() const { return sourceTemplate_.get(); }
  Document* ProgramDocument() const;

  // Offers a modified field for saving and closes the field documents;
  // false when the user cancelled or the save failed.
  bool CloseFieldDocuments();

  void OnFileNew();
  void OnFileOpen();
  void OnFileOpenRecent(int id);
  void OnAppExit();
  void OnHelp();
  void OnAppAbout();
  // The main window's close box.
  void OnMainWindowClose();

  // The way the help document is handed to the desktop (replaced in tests).
  using UrlOpener = std::function<bool(const QUrl&)>;
  void SetUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }
  static QString HelpDocumentName();

 private:
  void CloseAllAndExit();
  // Opens the path into the program document; on failure a new program and
  // the message. Updates the recent list and menu on success.
  void OpenProgramFile(const QString& path);
  void SaveRecentProgramList();
  void RebuildRecentProgramMenu();
  bool OpenFromCommandLine(const QString& path);

  std::unique_ptr<ProgramViewHost> programViewHost_;
  std::unique_ptr<CMainFrame> mainFrame_;
  std::unique_ptr<DocTemplate> programTemplate_;
  std::unique_ptr<DocTemplate> fieldTemplate_;
  std::unique_ptr<DocTemplate> sourceTemplate_;
  UrlOpener openUrl_;
};
