// Program management in the programming view: new and imported
// sub-programs, renaming, sub-program files and the module-template library.
#include <filesystem>

#include "editor/ModuleFiles.h"
#include "editor/ProgramNameRules.h"
#include "editor/TemplateLibrary.h"
#include "editor/VendrelViewController.h"
#include "program/BlockLinks.h"
#include "program/FileBytes.h"

namespace {

// Refusals of the commands below, each shown with no icon.
constexpr std::string_view kNoSubProgramSelected = "没有选择子程序。";
constexpr std::string_view kNoMainProgramSelected = "没有选择主程序。";
constexpr std::string_view kNoProgramSelected = "没有选择程序!";
constexpr std::string_view kCallsInSubProgram = "存在有对子程序的调用，不能另存为子程序。";
constexpr std::string_view kCallsInTemplate = "存在有对子程序的调用，不能保存为模板。";
constexpr std::string_view kTooManyForTemplate = "主程序数量已达到最大值，不能再从模板库中导入主程序。";
// Shown with the stop icon when a write fails.
constexpr std::string_view kSaveFailed = "保存失败";
// Proposed when a main program is saved as a sub-program; the chosen file's stem names it, so
// "dir/Motor.sub" gives Motor.
constexpr std::string_view kSubProgramFileName = "子程序.sub";
// The name of a sub-program that arrives with a main program's name.
constexpr std::string_view kArrivingSubProgramName = "Subr";

// Going through u8string makes the bytes read as UTF-8 rather than in the platform's narrow
// encoding.
std::string FileTitle(const std::string& path) {
  const std::u8string stem = std::filesystem::path(std::u8string(path.begin(), path.end())).stem().u8string();
  return std::string(stem.begin(), stem.end());
}

std::filesystem::path PathFromUtf8(const std::string& path) { return std::u8string(path.begin(), path.end()); }

}  // namespace

// The name is read before the move; if the document refuses the append, no palette item is added.
void VendrelViewController::AddSubProgram(std::unique_ptr<BlockList> program) {
  const std::string name = ProgramName(*program);
  EncodeBlockLinks(*program);  // it is taken as stored
  if (!doc_.AppendSubProgram(std::move(program))) return;
  window_.AddSubProgramItem(name);
}

// The snapshot is pushed only after a choice, so a cancel leaves the undo stack alone; a failed
// push ends the command. An imported program takes the dialog's name and goes through
// AddSubProgram.
void VendrelViewController::OnNewSubProgram() {
  std::optional<NewSubProgramChoice> choice = window_.RunNewSubProgramDialog();
  if (!choice || !doc_.PushSnapshot(false, true)) return;
  if (choice->imported) {
    SetProgramName(*choice->imported, choice->name);
    AddSubProgram(std::move(choice->imported));
  } else {
    doc_.AddProgram(choice->name);
    window_.AddSubProgramItem(choice->name);
  }
  RefreshFlowCtrl();
}

// RenameProgram takes no program, so this one is made current first; the palette item then shows
// the name as the document stored it.
void VendrelViewController::RenameSubProgram(BlockList& program) {
  const std::optional<std::string> name = window_.RunRenameDialog(ProgramName(program));
  if (!name) return;
  MakeCurrent(&program);
  Edit([&] { doc_.RenameProgram(*name); });
  window_.SetProgramItemText(doc_.ProgramListIndex(&program), ProgramName(program));
}

void VendrelViewController::WriteSubProgram(const BlockList& program, const std::string& path, std::string_view name) {
  if (!SaveDocumentFile(PathFromUtf8(path), WriteSubProgramFile(program, name))) {
    window_.ShowMessage(kSaveFailed, MessageIcon::Stop);
  }
}

// Outside the main group the whole sub-program must be selected and hold no call before the file
// dialog opens.
void VendrelViewController::OnSaveAsSubProgram() {
  if (doc_.IsCurrentProgramMain()) {
    SaveMainProgramAsSub();
    return;
  }
  if (!WholeProgramSelected()) {
    window_.ShowMessage(kNoSubProgramSelected, MessageIcon::None);
    return;
  }
  const BlockList& program = *doc_.m_pSelProgram;
  if (HoldsCall(program)) {
    window_.ShowMessage(kCallsInSubProgram, MessageIcon::None);
    return;
  }
  // The name is free text; it is proposed as the file's name only when it
  // can be one.
  const std::string& name = ProgramName(program);
  // For a program named Pump the proposal is Pump, a dot and kSubProgramExtension; a name failing
  // IsSafeFileTitle leaves the field empty. The file keeps the program's own name.
  const std::string initial = IsSafeFileTitle(name) ? name + "." + std::string(kSubProgramExtension) : std::string();
  if (const std::optional<std::string> path = window_.ChooseSubProgramFile(initial)) WriteSubProgram(program, *path, name);
}

void VendrelViewController::SaveMainProgramAsSub() {
  if (!WholeProgramSelected()) {
    window_.ShowMessage(kNoMainProgramSelected, MessageIcon::None);
    return;
  }
  const BlockList& program = *doc_.m_pSelProgram;
  if (HoldsCall(program)) {
    window_.ShowMessage(kCallsInSubProgram, MessageIcon::None);
    return;
  }
  // The main program becomes a sub-program named after the file; the
  // document's program keeps its own name.
  if (const std::optional<std::string> path = window_.ChooseSubProgramFile(std::string(kSubProgramFileName))) {
    WriteSubProgram(program, *path, FileTitle(*path));
  }
}

void VendrelViewController::OnSaveModuleTemplate() {
  if (!WholeProgramSelected()) {
    window_.ShowMessage(kNoProgramSelected, MessageIcon::None);
    return;
  }
  const BlockList& program = *doc_.m_pSelProgram;
  if (HoldsCall(program)) {
    window_.ShowMessage(kCallsInTemplate, MessageIcon::None);
    return;
  }
  // A main program proposes an empty template name, a sub-program its own.
  const std::string initial = IsMainProgram(program) ? std::string() : ProgramName(program);
  const std::optional<std::string> name = window_.ChooseTemplateName(initial);
  if (!name) return;
  if (!window_.ModuleTemplates().Write(*name, WriteModuleTemplateFile(program, *name))) {
    window_.ShowMessage(kSaveFailed, MessageIcon::Stop);
  }
}

// Every failure shows a message and returns null; a read that fails without being unreadable gives
// kInvalidFileFormat without parsing.
std::unique_ptr<BlockList> VendrelViewController::ReadModuleTemplate(const std::string& name, bool system) {
  const FileRead file = window_.ModuleTemplates().Read(name, system);
  if (file.outcome == FileRead::Outcome::Unreadable) {
    window_.ShowMessage("无法打开文件“" + name + "." + window_.ModuleTemplates().Extension() + "”。", MessageIcon::Stop);
    return nullptr;
  }
  ReadProgram read = file ? ReadModuleTemplateFile(file.bytes, doc_.m_programs) : ReadProgram{nullptr, kInvalidFileFormat};
  if (!read.program) window_.ShowMessage(read.refusal, MessageIcon::Stop);
  return std::move(read.program);
}

void VendrelViewController::OnLoadModuleTemplate() {
  // Checked before the chooser opens, and only in the main group, where the template becomes a
  // main program.
  if (doc_.IsCurrentProgramMain() && doc_.GetMainProgramCount() >= kMaxMainPrograms) {
    window_.ShowMessage(kTooManyForTemplate, MessageIcon::None);
    return;
  }
  const std::optional<TemplateChoice> choice = window_.ChooseTemplate();
  if (!choice) return;
  std::unique_ptr<BlockList> program = ReadModuleTemplate(choice->name, choice->system);
  // Pushed only once a program has been read, so a cancelled or failed read leaves the undo stack
  // untouched.
  if (!program || !doc_.PushSnapshot(false, true)) return;
  if (doc_.IsCurrentProgramMain()) {
    // It becomes the last main program, named by its place.
    if (!doc_.InsertMainProgram(std::move(program))) return;
    insertMode_ = INSERT_AFTER;
    // With three main programs the loaded one sits at list index 2, and its palette item is
    // inserted at index 2.
    const int mains = doc_.GetMainProgramCount();
    window_.InsertMainProgramItem(ProgramName(*doc_.m_programs[static_cast<std::size_t>(mains - 1)]), mains - 1);
  } else {
    // A sub-program's name must be free and must not make it a main program.
    const std::string& own = ProgramName(*program);
    // An empty name, or one that would make it a main program, gives way to
    // kArrivingSubProgramName; MakeUniqueProgramName then settles it against existing names.
    const bool usable = !own.empty() && !IsMainProgram(*program);
    SetProgramName(*program, doc_.MakeUniqueProgramName(usable ? own : kArrivingSubProgramName));
    AddSubProgram(std::move(program));
  }
  RefreshFlowCtrl();
}
