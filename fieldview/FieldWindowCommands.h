#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "editor/TemplateLibrary.h"
#include "field/ThingKinds.h"
#include "fieldview/FieldEditCommands.h"
#include "fieldview/FieldLinkCommand.h"
#include "fieldview/FieldViewHost.h"
#include "fieldview/QtFieldClipboard.h"

class CSimulateDoc;
class CSimulateView;
class QDialog;

// The field window's commands beyond the mouse and the run: the file
// commands (new, open, save, save as, the recent fields, link), the edit
// commands (cut, copy, paste, select all, delete, clear, modify), the add
// dialogs, the map templates, and the object and settings dialogs the
// view's logic opens. Registered on the view it serves.
class FieldWindowCommands final : public QObject,
                                  public FieldDialogs,
                                  private FieldCommandPrompts,
                                  private FieldLinkCommandSite {
  Q_OBJECT

 public:
  explicit FieldWindowCommands(CSimulateView& view);
  ~FieldWindowCommands() override;

  // How a modal dialog runs: exec() unless a test drives it.
  using DialogRunner = std::function<int(QDialog&)>;
  void SetDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }
  FieldEditCommands& edit() { return edit_; }
  const TemplateLibrary& templates() const { return templates_; }

  // ---- file commands (FieldFileCommands.cpp) ------------------------------------
  void OnFileNew();
  void OnFileOpen();
  void OnFileSave();
  void OnFileSaveAs();
  void OnFileOpenRecent(int id);
  void OnLinkToProgram();

  // ---- edit commands ---------------------------------------------------------------
  void OnAddKind(ThingDialog group);
  void OnAddObject();
  void OnClearField();
  void OnSaveMapTemplate();
  void OnLoadMapTemplate();

  // FieldDialogs
  PropertyDialogResult EditObject(CThing& thing, float visibleHeight) override;
  bool EditStartAngles(std::array<float, kMaxMainPrograms>& degrees) override;
  void ChooseMainPrograms(const ProgramList& programs, ExcludedMainPrograms& excluded) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // FieldCommandPrompts
  void Tell(std::string_view text, Icon icon) override;
  bool AskOkCancel(std::string_view text, std::string_view caption) override;
  // FieldLinkCommandSite
  bool AskYesNo(std::string_view text, bool defaultNo) override;
  std::string FieldPath() const override;
  void SaveField() override;
  void MarkProgramModified() override;

  void BindEditCommands();
  void BindFileCommands();
  CSimulateDoc* Document() const;
  bool OpenIntoDocument(const QString& path);
  // The editing state reset and the field redrawn after an open.
  void AfterOpen();
  // After an open that failed: a new field where the file had let the old
  // one go, else nothing.
  void AfterFailedOpen();
  int Run(QDialog& dialog) { return runDialog_(dialog); }

  CSimulateView& view_;
  QtFieldClipboard clipboard_;
  FieldEditCommands edit_;
  TemplateLibrary templates_;
  DialogRunner runDialog_;
};
