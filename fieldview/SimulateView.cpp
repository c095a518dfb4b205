/*
 * Connects a Qt window to FieldViewCore. It turns mouse, wheel, paint and resize events into the
 * core's calls, and serves as the core's host for status panes, messages, cursors, delays and
 * posting the run loop. Painting only copies the current frame from pictures_. A size change
 * outside a run is only marked pending; ApplyPendingSize applies it before the next paint, start
 * command or mouse event, so the picture and core sizes agree when used. Commands are bound once
 * in the constructor and gated off while the robot builder page is shown.
 */
#include "fieldview/SimulateView.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QWheelEvent>

#include "resources/CommandIds.h"
#include "fieldview/FieldScene3D.h"
#include "fieldview/FieldSites.h"
#include "fieldview/FieldViewCommands.h"
#include "fieldview/FieldWindowCommands.h"
#include "fieldview/SimulateDoc.h"
#include "platform/ChildFrame.h"
#include "platform/Document.h"
#include "platform/Folders.h"
#include "platform/MessageService.h"
#include "platform/MixerAudioOutput.h"
#include "platform/Posting.h"

namespace {

// Arrow, Default and any value not listed fall back to the arrow cursor.
Qt::CursorShape ShapeOf(FieldCursor cursor) {
  switch (cursor) {
    case FieldCursor::SizeAll:
      return Qt::SizeAllCursor;
    case FieldCursor::Cross:
      return Qt::CrossCursor;
    case FieldCursor::SizeWE:
      return Qt::SizeHorCursor;
    case FieldCursor::SizeNS:
      return Qt::SizeVerCursor;
    case FieldCursor::SizeNWSE:
      return Qt::SizeFDiagCursor;
    case FieldCursor::SizeNESW:
      return Qt::SizeBDiagCursor;
    case FieldCursor::Arrow:
    case FieldCursor::Default:
      break;
  }
  return Qt::ArrowCursor;
}

MouseModifiers ModifiersOf(Qt::KeyboardModifiers modifiers) {
  return {modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::ShiftModifier)};
}

// Truncates toward zero, so 10.7 becomes 10 and -0.5 becomes 0.
WindowPoint WindowPointOf(const QPointF& p) { return {static_cast<int>(p.x()), static_cast<int>(p.y())}; }

}  // namespace

// sound_ is given mixer_ and soundLibrary_, pictures_ is given images_, and core_ is given clock_
// and sound_.
CSimulateView::CSimulateView(Document* document, QWidget* parent)
    : View(document, parent),
      soundLibrary_(ProgramFolder().toStdString()),
      sound_(mixer_, soundLibrary_),
      pictures_(images_),
      core_(*this, clock_, &sound_) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  BindCommands();
  settingsCommands_ = std::make_unique<FieldViewCommands>(*this);
  commands_ = std::make_unique<FieldWindowCommands>(*this);
  // The core gets a plain pointer; commands_ owns the object for the view's lifetime.
  core_.SetDialogs(commands_.get());
}

CSimulateView::~CSimulateView() = default;

void CSimulateView::BindCommands() {
  // While the robot builder page covers the field, the field takes no
  // command but the one that leaves the page.
  SetGate([this](int id) { return id == Cmd::kFileClose || !BuilderShown(); });
  // The two starts and the main-program choice share this rule: enabled only outside a simulation.
  const auto notSimulating = [this](CommandUpdate& u) { u.Enable(!core_.InSimulation()); };
  OnCommand(Cmd::kStartSimulation, [this] {
    // The pending size is applied first so the run starts in the world of the window's current
    // size.
    ApplyPendingSize();
    core_.OnStartSimulation();
  });
  CommandTarget::OnUpdate(Cmd::kStartSimulation, notSimulating);
  OnCommand(Cmd::kStart3D, [this] {
    ApplyPendingSize();
    EnsureScene3D();
    core_.OnStart3DSimulation();
  });
  CommandTarget::OnUpdate(Cmd::kStart3D, notSimulating);
  OnCommand(Cmd::kChooseMainPrograms, [this] { core_.OnSelectMainProgram(); });
  CommandTarget::OnUpdate(Cmd::kChooseMainPrograms, notSimulating);
  OnCommand(Cmd::kStopSimulation, [this] { core_.OnStopSimulation(); });
  CommandTarget::OnUpdate(Cmd::kStopSimulation, [this](CommandUpdate& u) { u.Enable(core_.InSimulation()); });
  OnCommand(Cmd::kPause, [this] { core_.OnPauseSimulation(); });
  // Pause is enabled only while the engine runs, which is narrower than the InSimulation rule for
  // Stop.
  CommandTarget::OnUpdate(Cmd::kPause, [this](CommandUpdate& u) { u.Enable(core_.engine().running()); });
  OnCommand(Cmd::kLedWindow, [this] { core_.OnShowLedWindow(); });
  CommandTarget::OnUpdate(Cmd::kLedWindow, [this](CommandUpdate& u) { u.SetCheck(core_.ledWindowShown()); });
  OnCommand(Cmd::kZoomIn, [this] { core_.ZoomIn(); });
  OnCommand(Cmd::kZoomOut, [this] { core_.ZoomOut(); });
  OnCommand(Cmd::kShowGrid, [this] { core_.ToggleGrid(); });
  CommandTarget::OnUpdate(Cmd::kShowGrid, [this](CommandUpdate& u) { u.SetCheck(core_.look().showGrid); });
  OnCommand(Cmd::kUndo, [this] { core_.Undo(); });
  CommandTarget::OnUpdate(Cmd::kUndo, [this](CommandUpdate& u) { u.Enable(core_.CanUndo()); });
  OnCommand(Cmd::kRedo, [this] { core_.Redo(); });
  CommandTarget::OnUpdate(Cmd::kRedo, [this](CommandUpdate& u) { u.Enable(core_.CanRedo()); });
  // Close goes through ExitField, so it first leaves the builder page if one is shown.
  OnCommand(Cmd::kFileClose, [this] { ExitField(); });
}

void CSimulateView::Bind(FieldObjectLists* field, const ProgramList* programs) { core_.Bind(field, programs); }

void CSimulateView::SetScene3D(std::unique_ptr<FieldScene3D> scene, QWidget* sceneWindow) {
  scene3D_ = std::move(scene);
  sceneWindow_ = sceneWindow;
  // The core gets a pointer it does not own; scene3D_ keeps the scene alive.
  core_.SetScene3D(scene3D_.get());
  if (sceneWindow_) {
    sceneWindow_->setParent(this);
    // The view's own mouse handlers drive the scene.
    sceneWindow_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Hidden until ShowFrame finds a three-dimensional run.
    sceneWindow_->hide();
  }
}

void CSimulateView::OnInitialUpdate() {
  MakePictures();
  const bool shown = isVisible();
  core_.InitialUpdate(pictures_.logicalWidth(), pictures_.logicalHeight(),
                      shown ? FieldViewCore::FirstPicture::Now : FieldViewCore::FirstPicture::AtFirstResize);
  if (!audio_) {
    audio_ = std::make_unique<MixerAudioOutput>(mixer_);
    // Created only once; a later initial update keeps the existing output.
    mixer_.SetNoteAudible(false);
  }
  initialised_ = true;
  if (shown) {
    core_.PresentFrame();
  } else {
    sizePending_ = true;
  }
}

void CSimulateView::MakePictures() { pictures_.Resize(size(), devicePixelRatioF(), logicalDpiX()); }

void CSimulateView::ApplyPendingSize() {
  if (sizePending_) ApplySize();
}

void CSimulateView::ApplySize() {
  sizePending_ = false;
  MakePictures();
  core_.Resize(pictures_.logicalWidth(), pictures_.logicalHeight());
}

bool CSimulateView::BuilderShown() const { return settingsCommands_->builderShown(); }

void CSimulateView::ExitField() {
  if (settingsCommands_->LeaveBuilder()) return;
  if (exitHandler_) {
    exitHandler_();
    return;
  }
  ReturnToProgram();
}

void CSimulateView::ReturnToProgram() {
  core_.LeaveRun();
  if (auto* document = qobject_cast<CSimulateDoc*>(GetDocument())) document->Site().ActivateProgramFrame();
}

// ---- window events -----------------------------------------------------------------

void CSimulateView::paintEvent(QPaintEvent*) {
  // painting_ stops ShowFrame from calling update while this paint applies a pending size.
  painting_ = true;
  ApplyPendingSize();
  painting_ = false;
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), pictures_.frame());
}

void CSimulateView::resizeEvent(QResizeEvent* event) {
  View::resizeEvent(event);
  if (sceneWindow_) sceneWindow_->setGeometry(rect());
  settingsCommands_->Resize();
  // Before OnInitialUpdate the size is left for it to read through MakePictures.
  if (!initialised_) return;
  // A run goes on in the world of the window's size, and a window covered
  // by the three-dimensional view does not paint: there the size applies
  // at once.
  if (core_.InSimulation()) {
    ApplySize();
    return;
  }
  // Outside a run the resize is only marked. Dragging a frame edge therefore rebuilds the pictures
  // at the next paint, not at each step.
  sizePending_ = true;
  update();
}

void CSimulateView::mousePressEvent(QMouseEvent* event) {
  // What the robot builder page leaves to its parent is not the field's.
  if (BuilderShown()) return;
  ApplyPendingSize();
  // The core gets the point both through Logical and as a truncated window point.
  const DevicePoint p = Logical(event->position());
  if (event->button() == Qt::LeftButton) {
    core_.MousePress(p, WindowPointOf(event->position()), ModifiersOf(event->modifiers()));
  } else if (event->button() == Qt::RightButton) {
    core_.RightPress(p, WindowPointOf(event->position()));
  }
  // The cursor is set after the core has handled the press, so it reflects the state the press
  // left.
  UpdateCursor(event->position());
}

void CSimulateView::mouseMoveEvent(QMouseEvent* event) {
  if (BuilderShown()) return;
  ApplyPendingSize();
  MouseState state;
  state.left = event->buttons().testFlag(Qt::LeftButton);
  state.right = event->buttons().testFlag(Qt::RightButton);
  state.modifiers = ModifiersOf(event->modifiers());
  core_.MouseMove(Logical(event->position()), WindowPointOf(event->position()), state);
  UpdateCursor(event->position());
}

void CSimulateView::mouseReleaseEvent(QMouseEvent* event) {
  if (BuilderShown()) return;
  ApplyPendingSize();
  // Only the left button's release reaches the core; a right press has no matching release call.
  if (event->button() == Qt::LeftButton) core_.MouseRelease(Logical(event->position()), ModifiersOf(event->modifiers()));
  UpdateCursor(event->position());
}

void CSimulateView::wheelEvent(QWheelEvent* event) {
  if (!BuilderShown()) core_.Wheel(event->angleDelta().y());
  // The base handler runs even while the builder page is shown.
  View::wheelEvent(event);
}

void CSimulateView::leaveEvent(QEvent* event) {
  // The rulers' marks go with the mouse.
  if (initialised_ && !core_.engine().running()) {
    if (core_.InSimulation()) {
      core_.PresentFrameWithFires();
    } else {
      core_.PresentFrame();
    }
  }
  View::leaveEvent(event);
}

void CSimulateView::UpdateCursor(const QPointF& point) { setCursor(ShapeOf(core_.CursorAt(Logical(point)))); }

// ---- FieldViewHost --------------------------------------------------------------------

void CSimulateView::ShowFrame() {
  // The scene window covers the view only while a three-dimensional world is running.
  if (sceneWindow_) sceneWindow_->setVisible(core_.engine().running() && core_.engine().world().threeD);
  if (!painting_) update();
}

std::optional<DevicePoint> CSimulateView::MousePosition() const {
  const QPoint at = mapFromGlobal(QCursor::pos());
  // No point is given when the mouse is outside the view or the cursor lies beyond its rectangle.
  if (!underMouse() || !rect().contains(at)) return std::nullopt;
  return pictures_.ToLogical(at);
}

void CSimulateView::ViewportChanged() { ApplySize(); }

FieldFrameSite* CSimulateView::FrameSite() const { return dynamic_cast<FieldFrameSite*>(GetParentFrame()); }

void CSimulateView::SetPaneText(int pane, std::string_view text) {
  if (FieldFrameSite* site = FrameSite()) {
    site->SetStatusPaneText(pane, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
}

void CSimulateView::SetPauseButtonPaused(bool paused) {
  if (FieldFrameSite* site = FrameSite()) site->SetPauseButtonPaused(paused);
}

void CSimulateView::SetWaitCursor(bool on) {
  // A repeated value is ignored, which keeps Qt's override-cursor stack balanced: one set for each
  // restore.
  if (on == waitCursor_) return;
  waitCursor_ = on;
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void CSimulateView::ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
  MessageService::Box box;
  box.text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  box.caption = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
  // MessageIcon::None leaves the box's default icon.
  switch (icon) {
    case MessageIcon::Information:
      box.icon = MessageService::Icon::Information;
      break;
    case MessageIcon::Stop:
      box.icon = MessageService::Icon::Stop;
      break;
    case MessageIcon::None:
      break;
  }
  Messages().Show(box);
}

void CSimulateView::SetDocumentModified() {
  if (Document* document = GetDocument()) document->SetModifiedFlag(true);
}

void CSimulateView::PumpOneMessage() { PumpPendingEvents(); }

// Menus pop up without a loop of their own: the run loop goes on pumping
// under them and has to be told.
bool CSimulateView::MenuOpen() const { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }

// Blocks the calling thread, so no events are handled while it sleeps.
void CSimulateView::Sleep(int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); }

void CSimulateView::PostRunLoop() {
  // Posted rather than called, so the loop runs from the event queue after the current handler
  // returns.
  PostCall(this, [this] { core_.RunLoop(); });
}

void CSimulateView::PostStopCommand(int milliseconds) {
  // The stop runs from this view's event queue once the delay has passed.
  CallAfter(this, milliseconds, [this] { core_.OnStopSimulation(); });
}
