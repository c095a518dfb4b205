#include "document/VendrelDoc.h"

#include "program/FieldPath.h"
#include "program/FileBytes.h"
#include "program/Generator.h"
#include "program/ProgramFile.h"

namespace {

constexpr std::string_view kUnrecognisedFile = "无法识别的文件格式。";

constexpr ProgramDrawerImages kMainProgramImages{"left-icon1-主程序-2.png", "left-icon1-主程序-0.png",
                                                 "left-icon1-主程序-1.png"};
constexpr ProgramDrawerImages kSubProgramImages{"left-icon1-子程序-2.png", "left-icon1-子程序-0.png",
                                                "left-icon1-子程序-1.png"};

}  // namespace

CVendrelDoc::CVendrelDoc(ProgramDocumentHost& host) : m_host(host) {
  UndoStackFiles stacks = ClaimUndoStackFiles();
  m_undoFile = std::move(stacks.undo);
  m_redoFile = std::move(stacks.redo);
  m_nTempFileNumber = stacks.number;
}

// The stack files remove themselves.
CVendrelDoc::~CVendrelDoc() = default;

// ---- life cycle ----

bool CVendrelDoc::OnNewDocument() {
  m_bLoadFailed = false;
  DeleteContents();
  m_strPathName.clear();
  m_host.SetModifiedFlag(false);
  // A new document has no past: an undo must not bring back the programs
  // of the one it replaced.
  EmptyUndoStacks();
  AddProgram(MainProgramName(1));
  FillProgramDrawer();
  m_strFieldPath.clear();
  return true;
}

void CVendrelDoc::DeleteContents() {
  m_host.StopSimulationRun();
  SetCurrentToNothing();
  m_programs.clear();
  m_host.ClearProgramDrawer();
}

void CVendrelDoc::OnCloseDocument() { FreeFieldObjects(); }

void CVendrelDoc::FreeFieldObjects() { ClearFieldLists(m_field); }

void CVendrelDoc::LoadProgramBytes(std::span<const std::uint8_t> bytes) {
  m_strFieldPath.clear();
  std::optional<ProgramFileContents> contents = ReadProgramFile(bytes);
  if (!contents) {
    m_bLoadFailed = true;
    return;
  }
  m_programs = std::move(contents->programs);
  m_strFieldPath = std::move(contents->fieldPath);
  ShowProgramGroup(m_programs.front().get());
}

Bytes CVendrelDoc::StoreProgramBytes() { return WriteProgramFile(m_programs, m_strFieldPath); }

bool CVendrelDoc::OnOpenDocument(const std::string& path) {
  m_bLoadFailed = false;
  FileRead read = ReadFileOfKind(path, kProgramFileKind);
  if (read.outcome == FileRead::Outcome::Unreadable) return false;
  DeleteContents();
  // From here the old programs are gone: should the file fail to load,
  // there is nothing left that asking to save could keep, and saving the
  // emptied document would destroy a file.
  m_host.SetModifiedFlag(false);
  if (read) {
    LoadProgramBytes(read.bytes);
  } else {
    m_bLoadFailed = true;
  }
  if (m_programs.empty()) m_bLoadFailed = true;
  if (m_bLoadFailed) return false;
  m_strPathName = path;
  EmptyUndoStacks();
  ResetInsertPoint();
  UpdateProgramText();
  FillProgramDrawer();
  return true;
}

bool CVendrelDoc::OpenProgramFile(const std::string& path) {
  if (OnOpenDocument(path)) return true;
  if (!m_bLoadFailed) {
    // Nothing was read and nothing has changed.
    m_host.ShowMessage("无法打开文件“" + path + "”。", MessageIcon::Stop);
    return false;
  }
  OnNewDocument();
  m_host.ShowMessage(kUnrecognisedFile, MessageIcon::Stop);
  return false;
}

bool CVendrelDoc::OnSaveDocument(const std::string& path) {
  // The linked field moves to the new file's folder: relative when it lies
  // inside that folder, else in full.
  std::string fieldPath = m_strFieldPath.empty() ? std::string() : MakeRelativePath(GetFieldFilePath(), path);
  if (!SaveDocumentFile(path, WriteProgramFile(m_programs, fieldPath))) return false;
  m_strFieldPath = std::move(fieldPath);
  m_strPathName = path;
  m_host.SetModifiedFlag(false);
  return true;
}

// ---- insertion point ----

void CVendrelDoc::ResetInsertPoint() {
  if (m_pCurrent == nullptr) {
    m_posInsert = nullptr;
  } else {
    m_posInsert = m_host.CurrentInsertMode() == INSERT_BEFORE ? m_pCurrent->back().get() : m_pCurrent->front().get();
  }
  m_posInsertBranch = nullptr;
  m_posSelFirst = nullptr;
  m_posSelEnd = nullptr;
  m_pSelProgram = nullptr;
  m_posDrop = nullptr;
  m_posDropBranch = nullptr;
  m_pDropProgram = nullptr;
}

// ---- text and views ----

void CVendrelDoc::UpdateProgramText() {
  // Every sub-program in list order, numbered from 1, then the main program
  // on show; the text of the insertion point's block is marked.
  const int mainCount = GetMainProgramCount();
  const int count = static_cast<int>(m_programs.size());
  BlockList* shownMain = IsCurrentProgramMain() ? m_pCurrent : m_programs.empty() ? nullptr : m_programs.front().get();
  std::vector<std::pair<BlockList*, int>> parts;  // each program with its sub-program number
  for (int i = mainCount; i < count; ++i) parts.emplace_back(m_programs[static_cast<std::size_t>(i)].get(), i - mainCount + 1);
  if (shownMain != nullptr) parts.emplace_back(shownMain, 0);

  // Room for the text at once (space reserved and never written costs
  // nothing): a line of about a block's name twice over and some C.
  std::size_t room = 0;
  for (const auto& [program, number] : parts) {
    for (const auto& block : *program) room += 48 + 2 * block->m_strName.size();
  }
  std::string text;
  text.reserve(room);
  int markStart = -1;
  int markEnd = -1;
  for (const auto& [program, number] : parts) {
    const std::size_t before = text.size();
    int start = -1;
    int end = -1;
    AppendProgramC(text, *program, mainCount, number, m_posInsert, start, end);
    if (start >= 0) {
      const int offset = CountWideChars(std::string_view(text).substr(0, before));
      markStart = offset + start;
      markEnd = offset + end;
    }
  }
  m_host.SetProgramPaneText(std::move(text), markStart, markEnd);
}

std::string CVendrelDoc::GetProgramText() const { return m_host.ProgramPaneText(); }

void CVendrelDoc::FillProgramDrawer() {
  for (const auto& program : m_programs) {
    m_host.AddProgramDrawerItem(ProgramName(*program),
                                IsMainProgram(*program) ? kMainProgramImages : kSubProgramImages);
  }
}

// ---- the linked field file ----

std::string CVendrelDoc::GetFieldFilePath() const { return ResolveFieldPath(m_strFieldPath, m_strPathName); }

std::string CVendrelDoc::MakePathRelative(std::string_view path) const {
  return MakeRelativePath(path, m_strPathName);
}
