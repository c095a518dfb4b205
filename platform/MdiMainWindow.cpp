/*
 * Keeps the MDI area, the active child frame and the menu bar in step. Every activation, whether
 * reported by the area or asked for through ActivateChildFrame, goes through OnSubWindowActivated.
 * It deactivates the previous frame, installs the new frame's menus and accelerators, retitles the
 * window and refreshes commands. Removing the active frame hands activation to the most recently
 * active remaining frame, or clears the menus and title when none is left. The router asks for its
 * route on each call, so it follows active_ as it changes.
 */
#include "platform/MdiMainWindow.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "platform/ChildFrame.h"
#include "platform/CommandRouter.h"
#include "platform/Document.h"
#include "platform/View.h"

namespace {

QMdiSubWindow* SubWindowOf(ChildFrame* frame) { return qobject_cast<QMdiSubWindow*>(frame->parentWidget()); }

}  // namespace

MdiMainWindow::MdiMainWindow(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this)) {
  // The route is rebuilt on every call, in the order view, its document, frame, then application
  // target. Without an active frame only the application target remains, and the route is empty
  // when that is unset.
  router_ = new CommandRouter(this, [this] {
    std::vector<const CommandTarget*> route;
    if (ChildFrame* frame = active_.data()) {
      if (View* view = frame->GetActiveView()) {
        route.push_back(view);
        if (Document* document = view->GetDocument()) route.push_back(document);
      }
      route.push_back(frame);
    }
    if (application_ != nullptr) route.push_back(application_);
    return route;
  });
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setCentralWidget(mdi_);
  connect(mdi_, &QMdiArea::subWindowActivated, this, &MdiMainWindow::OnSubWindowActivated);
}

MdiMainWindow::~MdiMainWindow() {
  // The area reports activations while its frames go; nobody listens now.
  disconnect(mdi_, nullptr, this, nullptr);
  // The menu bar shows menus that the frames own; let it forget them first.
  menuBar()->clear();
}

void MdiMainWindow::AddChildFrame(ChildFrame* frame) {
  // No title bar and so no system menu; the frame always fills the area.
  auto* sub = mdi_->addSubWindow(frame, Qt::SubWindow | Qt::FramelessWindowHint);
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
}

void MdiMainWindow::RemoveChildFrame(ChildFrame* frame) {
  QMdiSubWindow* sub = SubWindowOf(frame);
  if (sub == nullptr || sub->mdiArea() != mdi_) return;
  const bool wasActive = active_ == frame;
  if (wasActive) frame->OnMDIActivate(false);
  mdi_->removeSubWindow(sub);
  sub->hide();
  sub->deleteLater();
  if (wasActive) {
    active_ = nullptr;
    // Activation history order ends with the most recently active window, so last() is the frame
    // to return to.
    const auto remaining = mdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
    if (!remaining.isEmpty()) {
      ActivateChildFrame(qobject_cast<ChildFrame*>(remaining.last()->widget()));
    } else {
      ShowFrameMenus(nullptr);
      UpdateFrameTitle();
    }
  }
}

void MdiMainWindow::ActivateChildFrame(ChildFrame* frame) {
  if (frame == nullptr) return;
  QMdiSubWindow* sub = SubWindowOf(frame);
  sub->showMaximized();
  mdi_->setActiveSubWindow(sub);
  OnSubWindowActivated(sub);  // also when the area does not report it (window inactive)
}

void MdiMainWindow::OnSubWindowActivated(QMdiSubWindow* window) {
  auto* frame = window != nullptr ? qobject_cast<ChildFrame*>(window->widget()) : nullptr;
  // A null window, or one that holds no ChildFrame, leaves the active frame as it is, and
  // activating the current frame again does nothing.
  if (frame == nullptr || frame == active_) return;
  if (ChildFrame* previous = active_.data()) previous->OnMDIActivate(false);
  active_ = frame;
  window->showMaximized();
  ShowFrameMenus(frame);
  UpdateFrameTitle();
  // The new frame hears its activation only after its menus and title are showing; UpdateAll then
  // refreshes command states along the new route.
  frame->OnMDIActivate(true);
  router_->UpdateAll();
}

void MdiMainWindow::SetFrameTitle(const QString& title) {
  frameTitle_ = title;
  UpdateFrameTitle();
}

void MdiMainWindow::UpdateFrameTitle() {
  const Document* document = active_ != nullptr ? active_->GetActiveDocument() : nullptr;
  setWindowTitle(MdiFrameTitle(frameTitle_, document != nullptr ? document->GetTitle() : QString()));
}

QString MdiFrameTitle(const QString& frameTitle, const QString& documentTitle) {
  // "CorvanVX" with "" gives "CorvanVX"; with "a.rbt" it gives "CorvanVX - [a.rbt]".
  if (documentTitle.isEmpty()) return frameTitle;
  return frameTitle + QStringLiteral(" - [") + documentTitle + QLatin1Char(']');
}

void MdiMainWindow::ShowFrameMenus(ChildFrame* frame) {
  menuBar()->clear();
  if (frame == nullptr) {
    router_->SetAccelerators({});
    return;
  }
  frame->ApplyCaptions(*router_);
  router_->SetAccelerators(frame->GetAccelerators());
  for (QMenu* menu : frame->Menus()) {
    menuBar()->addMenu(menu);
    // A frame's menus are added again each time it becomes active; UniqueConnection keeps them
    // from gaining a second connection.
    connect(menu, &QMenu::aboutToShow, router_, &CommandRouter::UpdateAll, Qt::UniqueConnection);
  }
}

bool MdiMainWindow::event(QEvent* event) {
  // Menu prompts go to the active frame, which shows them in its status bar.
  if (event->type() == QEvent::StatusTip && active_ != nullptr) {
    // The same event object is passed on, and returning true keeps QMainWindow from handling the
    // prompt as well.
    QCoreApplication::sendEvent(active_, event);
    return true;
  }
  return QMainWindow::event(event);
}
