/*
 * Registers each view with its document for the view's lifetime: the view is added to the
 * document's list when built and removed when destroyed.
 */
#include "platform/View.h"

#include <algorithm>

#include "platform/ChildFrame.h"
#include "platform/Document.h"

View::View(Document* document, QWidget* parent) : QWidget(parent), document_(document) {
  if (document_ != nullptr) document_->views_.push_back(this);
}

View::~View() {
  if (document_ == nullptr) return;
  auto& views = document_->views_;
  views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

ChildFrame* View::GetParentFrame() const {
  // Climbs past any widgets in between to the nearest ancestor that is a ChildFrame.
  for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
    if (auto* frame = qobject_cast<ChildFrame*>(w)) return frame;
  }
  return nullptr;
}
