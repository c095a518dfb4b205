#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "field/FieldLists.h"
#include "field/Painter.h"
#include "field/Points.h"
#include "fieldview/FieldViewport.h"

// What the field view is doing with the mouse.
enum EditMode : int {
  EDIT_IDLE = 0,
  EDIT_CREATING = 1,      // placing objects of one kind, one after another
  EDIT_MOVING = 2,        // dragging the selection
  EDIT_SIMULATION = 3,    // placing robots, then running
  EDIT_RUBBER_BAND = 4,   // selecting by rectangle
  EDIT_HANDLE_DRAG = 5,   // reshaping one object by a handle
};

struct MouseModifiers {
  bool ctrl = false;
  bool shift = false;
};

// The cursor the view shows; Default leaves the window's own.
enum class FieldCursor { Default, Arrow, SizeAll, Cross, SizeWE, SizeNS, SizeNWSE, SizeNESW };

// How an object's property dialog ended.
struct PropertyDialogResult {
  bool accepted = false;
  bool deleteRequested = false;
};

// What the edit controller asks of the view around it.
class FieldEditHost {
 public:
  virtual ~FieldEditHost() = default;
  // Before every change of the field: an undo snapshot. False (the user
  // told) when it could not be stored: the change must not happen.
  virtual bool PushSnapshot() = 0;
  // The field layer redrawn without trails, the controller's preview
  // drawn over it (DrawPreview), and the picture presented.
  virtual void RedrawWithPreview() = 0;
  // The field layer redrawn without trails and presented.
  virtual void RedrawAndPresent() = 0;
  // The picture presented as it is (the rulers follow the mouse).
  virtual void Present() = 0;
  // The mouse position for the coordinate pane, y from the field's bottom edge.
  virtual void ShowCoordinates(float x, float y) = 0;
  // Shows the object's reference marks and opens its property dialog.
  virtual PropertyDialogResult EditObjectProperties(CThing& thing) = 0;
};

// Editing the field with the mouse, in logical points: creating objects of
// every kind, selecting (Ctrl+click, Ctrl+Shift+click, rubber band),
// moving the selection on the logical grid, reshaping by handles, and the
// right-button menu of an object. Every change is preceded by a snapshot,
// and a change whose snapshot could not be stored is dropped.
class FieldEditController {
 public:
  FieldEditController(const FieldViewport& viewport, FieldEditHost& host);
  ~FieldEditController();

  void Bind(FieldObjectLists* field);
  FieldObjectLists* field() const { return field_; }

  EditMode mode() const { return mode_; }
  int placeKind() const { return placeKind_; }
  int stepCount() const { return stepCount_; }
  const std::vector<CThing*>& selection() const { return selection_; }
  // The three-dimensional view selects into the same list.
  std::vector<CThing*>& selection() { return selection_; }

  // An add command: objects of the kind are placed from the next press on.
  void StartPlacing(std::int32_t kind);
  // Idle, nothing being placed, nothing selected.
  void ResetEditMode();
  // Simulation mode takes the mouse; leaving it gives it back idle.
  void EnterSimulation();
  void LeaveSimulation();

  void Press(DevicePoint p, MouseModifiers modifiers);
  void Move(DevicePoint p);
  void Release(DevicePoint p, MouseModifiers modifiers);
  void RightPress(DevicePoint p);
  FieldCursor CursorAt(DevicePoint p) const;
  // The outline of what the mouse is doing, over the field layer.
  void DrawPreview(Painter& painter) const;

  // Appends the first object under the point that is not yet selected.
  bool SelectObjectAt(float x, float y);
  void ClearSelection() { selection_.clear(); }
  // The selection becomes these objects, which lie in the bound lists.
  void SetSelection(std::vector<CThing*> things) { selection_ = std::move(things); }
  // Removes the object from its list for good; an object in no list is
  // left alone. A move or handle drag under way ends first, unchanged.
  void RemoveFieldObject(CThing* thing);
  // The same for many objects at once, in one pass over the field.
  void RemoveFieldObjects(std::span<CThing* const> things);
  // Ends a move or handle drag without changing anything.
  void EndGesture();

  // The 2 cm minimum of interactive sizes, as the editor applies it.
  DevicePoint ClampMinDeviceRadius(DevicePoint p, DevicePoint centre) const;

 private:
  Geometry::PointF ToField(DevicePoint p) const { return viewport_.DeviceToField(p); }
  CThing* ObjectAt(float x, float y) const;
  void ReplaceCreatingObject();

  void PressIdle(DevicePoint p, Geometry::PointF f, MouseModifiers modifiers);
  void UpdateCreation(DevicePoint p);
  void UpdateMove(DevicePoint p);
  void UpdateHandleDrag(DevicePoint p);
  void ReleaseCreating(DevicePoint p);
  void ReleaseRubberBand(DevicePoint p, MouseModifiers modifiers);
  void ReleaseMove(DevicePoint p);
  void ReleaseHandleDrag(DevicePoint p);
  std::unique_ptr<CThing> BuildCreatedObject(DevicePoint p);

  void DrawCreationPreview(Painter& painter) const;
  void DrawMovePreview(Painter& painter) const;
  void DrawHandlePreview(Painter& painter) const;

  const FieldViewport& viewport_;
  FieldEditHost& host_;
  FieldObjectLists* field_ = nullptr;

  EditMode mode_ = EDIT_IDLE;
  std::int32_t placeKind_ = -1;
  int stepCount_ = 0;
  DevicePoint anchor_;
  DevicePoint mouse_;  // the last point of a move, for the preview
  Geometry::PointF lastFieldPoint_;
  int dragHandle_ = 0;
  CThing* dragThing_ = nullptr;
  float createAngle_ = 0.0f;
  // Creation scratch: [0] first radius or rectangle extent, [0..1] the
  // curved band's second point, [2] the other rectangle extent, [2..3] its
  // third point.
  std::array<std::int32_t, 4> createScratch_{};
  std::unique_ptr<CThing> creating_;
  std::vector<CThing*> selection_;
};
