#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "fieldview/FieldSites.h"
#include "platform/Command.h"

class CMainFrame;
class CSimulateDoc;
class ProgramViewHost;
class DocTemplate;
class Document;
class QUrl;

// The application: the three document templates (program, field, C
// source), the main frame, the application commands (new, open, recent
// programs, exit, help, about) and the rule that the field is offered for
// saving before the program side changes or the program ends.
class CVendrelApp : public QObject, public CommandTarget, public FieldDocumentSite {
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
  // false when the user cancelled or the save failed, or a run is still
  // ending (the field then stays open).
  bool CloseFieldDocuments();

  // The field document, when one is open.
  CSimulateDoc* FieldDocument() const;
  // Clears the field's run flag: a program edit must not run under a simulation.
  void StopFieldRun();
  // The program frame's simulate command: the open field comes forward, or
  // the program's linked field opens, or a new field.
  void OnSimulate();

  // FieldDocumentSite
  CVendrelDoc* FieldProgram() override;
  void ActivateProgramFrame() override;
  void MarkProgramModified() override;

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
  // While a run loop is active nothing may close under it: the run is
  // asked to stop and `retry` runs again once the loop had time to end.
  bool WaitForRunToEnd(void (CVendrelApp::*retry)());
  // Opens the path into the program document (which reports a failure:
  // ProgramDocument::OnOpenDocument). Updates the recent list and menu on
  // success.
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
