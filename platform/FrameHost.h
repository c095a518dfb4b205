#pragma once

class ChildFrame;
class CommandRouter;

// The main window as the child frames and templates see it.
class FrameHost {
 public:
  virtual ~FrameHost() = default;
  virtual void AddChildFrame(ChildFrame* frame) = 0;
  // Takes the frame out of the MDI area and deletes it once control returns
  // to the event loop.
  virtual void RemoveChildFrame(ChildFrame* frame) = 0;
  virtual void ActivateChildFrame(ChildFrame* frame) = 0;
  virtual ChildFrame* ActiveChildFrame() const = 0;
  // Shows the active frame's document title in the main window's title.
  virtual void UpdateFrameTitle() = 0;
  virtual CommandRouter& Router() = 0;
};
