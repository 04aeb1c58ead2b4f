#pragma once
// The base of every image-view tool: the view's workbench passes mouse, keys, focus and cursor
// questions to the tool receiving events and lets it draw its feedback over the frame. Every
// handler does nothing by default. A tool is a command target so that commands routed through
// the view reach it first.
#include "platform/gdi/device_context.h"
#include "platform/ui/command.h"
#include "platform/ui/window.h"

class Tool : public ui::CommandTarget {
 public:
  Tool() : ui::CommandTarget(ui::TargetKind::tool) {}

  // Becomes, or stops being, the current tool.
  virtual void Activate() {}
  virtual void Deactivate() {}
  // Becomes, or stops being, the tool that receives the events (a temporary tool hides the
  // current tool's feedback while it is held).
  virtual void ShowFeedback() {}
  virtual void HideFeedback() {}
  virtual void OnActivateView() {}
  virtual void OnKeyDown(unsigned /*vk*/, unsigned /*repeat*/, unsigned /*flags*/) {}
  virtual void OnKeyUp(unsigned /*vk*/, unsigned /*repeat*/, unsigned /*flags*/) {}
  // Mouse handlers: key flags and the client point.
  virtual void OnLButtonDblClk(unsigned /*flags*/, int /*x*/, int /*y*/) {}
  virtual void OnLButtonDown(unsigned /*flags*/, int /*x*/, int /*y*/) {}
  virtual void OnLButtonUp(unsigned /*flags*/, int /*x*/, int /*y*/) {}
  virtual void OnMouseMove(unsigned /*flags*/, int /*x*/, int /*y*/) {}
  // The first move after the mouse entered the view.
  virtual void OnMouseEnter(unsigned /*flags*/, int /*x*/, int /*y*/) {}
  virtual void OnMouseLeave() {}
  virtual void OnRButtonDblClk(unsigned /*flags*/, int /*x*/, int /*y*/) {}
  virtual void OnRButtonDown(unsigned /*flags*/, int /*x*/, int /*y*/) {}
  virtual void OnRButtonUp(unsigned /*flags*/, int /*x*/, int /*y*/) {}
  // Asked only for the client area; false leaves the view's own cursor, the arrow.
  virtual bool OnSetCursor(ui::Window* /*window*/, unsigned /*hit_test*/, unsigned /*message*/) { return false; }
  virtual void OnSetFocus() {}
  virtual void OnKillFocus() {}
  // Feedback over the content, for the rectangle being painted (client coordinates).
  virtual void Draw(gdi::device_context& /*dc*/, const gdi::rect& /*rect*/) {}
};
