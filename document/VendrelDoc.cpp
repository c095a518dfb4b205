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
  const std::optional<Bytes> bytes = ReadFileBytes(path);
  if (!bytes) return false;
  DeleteContents();
  LoadProgramBytes(*bytes);
  if (m_programs.empty()) m_bLoadFailed = true;
  if (m_bLoadFailed) return false;
  m_strPathName = path;
  m_host.SetModifiedFlag(false);
  EmptyUndoStacks();
  ResetInsertPoint();
  UpdateProgramText();
  FillProgramDrawer();
  return true;
}

bool CVendrelDoc::OpenProgramFile(const std::string& path) {
  if (OnOpenDocument(path)) return true;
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
  std::string text;
  int markStart = -1;
  int markEnd = -1;
  const int mainCount = GetMainProgramCount();
  const auto append = [&](BlockList& program, int subProgramNumber) {
    int start = -1;
    int end = -1;
    const std::string part = GenerateProgramC(program, mainCount, subProgramNumber, m_posInsert, start, end);
    if (start >= 0) {
      const int offset = CountWideChars(text);
      markStart = offset + start;
      markEnd = offset + end;
    }
    text += part;
  };
  const int count = static_cast<int>(m_programs.size());
  for (int i = mainCount; i < count; ++i) append(*m_programs[static_cast<std::size_t>(i)], i - mainCount + 1);
  BlockList* shownMain = IsCurrentProgramMain() ? m_pCurrent : m_programs.empty() ? nullptr : m_programs.front().get();
  if (shownMain != nullptr) append(*shownMain, 0);
  m_host.SetProgramPaneText(text, markStart, markEnd);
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
