#include "fieldview/SimulateDoc.h"

#include "field/FieldFile.h"
#include "fieldview/FieldSites.h"
#include "fieldview/SimulateView.h"
#include "platform/MessageService.h"
#include "platform/Posting.h"
#include "program/VendrelDoc.h"

namespace {

constexpr int kCloseRetryMilliseconds = 50;

}  // namespace

CSimulateDoc::CSimulateDoc(FieldDocumentSite& site) : site_(site) {}

CSimulateView* CSimulateDoc::View() const {
  for (::View* view : Views()) {
    if (auto* field = qobject_cast<CSimulateView*>(view)) return field;
  }
  return nullptr;
}

void CSimulateDoc::BindFieldLists() {
  CSimulateView* view = View();
  CVendrelDoc* program = site_.FieldProgram();
  if (!view) return;
  view->Bind(program ? &program->m_field : nullptr, program ? &program->m_programs : nullptr);
}

bool CSimulateDoc::OnNewDocument() {
  if (!Document::OnNewDocument()) return false;
  BindFieldLists();
  if (CSimulateView* view = View(); view && view->core().field()) ClearFieldLists(*view->core().field());
  return true;
}

bool CSimulateDoc::OnOpenDocument(const QString& path) {
  BindFieldLists();
  return Document::OnOpenDocument(path);
}

bool CSimulateDoc::Load(const Bytes& bytes) {
  CSimulateView* view = View();
  FieldObjectLists* field = view ? view->core().field() : nullptr;
  if (!field) return false;
  const FieldLoadResult result = LoadFieldBody(bytes, *field);
  if (result == FieldLoadResult::Loaded) return true;
  const std::string_view message = FieldLoadMessage(result);
  Messages().Stop(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
  return false;
}

std::optional<Document::Bytes> CSimulateDoc::Store() {
  CSimulateView* view = View();
  FieldObjectLists* field = view ? view->core().field() : nullptr;
  if (!field) return std::nullopt;
  return StoreFieldBody(*field);
}

bool CSimulateDoc::RunLoopActive() const {
  const CSimulateView* view = View();
  return view && view->RunLoopActive();
}

void CSimulateDoc::OnCloseDocument() {
  CSimulateView* view = View();
  if (view && view->RunLoopActive()) {
    view->RequestStop();
    CallAfter(view, kCloseRetryMilliseconds, [view] { view->ExitField(); });
    return;
  }
  Document::OnCloseDocument();
}
