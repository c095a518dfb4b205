/*
 * Builds and runs a child frame. Create stores the host, then runs OnCreate and OnCreateClient;
 * the default client asks the document's template for a view and makes it central and active.
 * Menus come from MenuEntry tables whose commands are the router's shared actions, so the frame
 * keeps each caption in captions_ and ApplyCaptions writes them onto the actions. Router() and the
 * active-frame check go through host_, so Create must run first.
 */
#include "platform/ChildFrame.h"

#include <QAction>
#include <QMenu>
#include <vector>

#include "platform/CommandRouter.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/FrameHost.h"
#include "platform/View.h"

// Closing the frame does not delete it.
ChildFrame::ChildFrame() { setAttribute(Qt::WA_DeleteOnClose, false); }

bool ChildFrame::Create(Document* document, FrameHost* host) {
  host_ = host;
  // OnCreateClient runs only when OnCreate succeeded.
  return OnCreate() && OnCreateClient(document);
}

Document* ChildFrame::GetActiveDocument() const { return activeView_ != nullptr ? activeView_->GetDocument() : nullptr; }

void ChildFrame::ActivateFrame() { host_->ActivateChildFrame(this); }

void ChildFrame::OnUpdateFrameTitle() {
  if (const Document* document = GetActiveDocument()) setWindowTitle(document->GetTitle());
  if (host_ != nullptr) host_->UpdateFrameTitle();
}

bool ChildFrame::OnCreateClient(Document* document) {
  View* view = document->GetDocTemplate()->CreateView(document);
  if (view == nullptr) return false;
  setCentralWidget(view);
  SetActiveView(view);
  return true;
}

CommandRouter& ChildFrame::Router() const { return host_->Router(); }

// open is a stack of submenus being filled: kSubmenu pushes, kEnd pops. Rows {kSubmenu,"File"},
// {id,"Open"}, {kEnd} give one top-level menu with one action.
void ChildFrame::BuildMenus(std::span<const MenuEntry> table) {
  std::vector<QMenu*> open;
  for (const MenuEntry& entry : table) {
    const QString caption = QString::fromUtf8(entry.caption != nullptr ? entry.caption : "");
    if (entry.id == MenuEntry::kEnd) {
      open.pop_back();
    } else if (entry.id == MenuEntry::kSubmenu) {
      QMenu* menu = open.empty() ? new QMenu(caption, this) : open.back()->addMenu(caption);
      // Only top-level submenus are owned by the frame and listed in menus_.
      if (open.empty()) menus_.append(menu);
      open.push_back(menu);
    } else if (entry.id == MenuEntry::kSeparator) {
      open.back()->addSeparator();
    } else {
      open.back()->addAction(Router().Action(entry.id));
      // The caption is only recorded, since the action is shared with other frames.
      captions_.append({entry.id, caption});
    }
  }
}

void ChildFrame::FillSubmenu(QMenu* submenu, int firstId, const QStringList& captions) {
  // Drops the recorded captions of the current items, found by the id each action carries as data.
  for (QAction* action : submenu->actions()) {
    const int id = action->data().toInt();
    captions_.removeIf([id](const auto& entry) { return entry.first == id; });
  }
  submenu->clear();
  for (qsizetype i = 0; i < captions.size(); ++i) {
    const int id = firstId + static_cast<int>(i);
    submenu->addAction(Router().Action(id));
    captions_.append({id, captions[i]});
  }
  // An inactive frame's captions wait for a later ApplyCaptions.
  if (Host()->ActiveChildFrame() == this) ApplyCaptions(Router());
}

void ChildFrame::ApplyCaptions(CommandRouter& router) const {
  // When an id appears twice, the later caption wins.
  for (const auto& [id, caption] : captions_) router.Action(id)->setText(caption);
}
