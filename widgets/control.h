#pragma once
// The virtual base of every control of the tree: geometry, painting, invalidation, focus,
// capture, tool-tip text, and the default press and drag protocol.
#include <string>

#include "platform/gdi/device_context.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/types.h"
#include "widgets/events.h"

namespace ui {
class CommandTarget;
class Window;
}  // namespace ui

namespace MyFC {

class Container;

class Control {
 public:
  Control() = default;
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The control's rectangle in its parent's coordinates; empty by default.
  [[nodiscard]] virtual gdi::rect GetBounds() const { return {}; }
  [[nodiscard]] gdi::size GetSize() const;
  // The top-left corner in the host window's client coordinates.
  [[nodiscard]] gdi::point GetOrigin() const;
  // A point of the control's own coordinates in its parent's.
  [[nodiscard]] gdi::point ToParent(gdi::point p) const;
  [[nodiscard]] virtual bool IsVisible() const { return true; }
  // Visible, and so is every container above it.
  [[nodiscard]] bool IsShown() const;

  // Selects the control's font and paints; containers paint their children after themselves.
  virtual void Draw(gdi::device_context& dc, const gdi::rect& clip);
  virtual void OnPaint(gdi::device_context& /*dc*/, const gdi::rect& /*clip*/) {}
  [[nodiscard]] bool GetAlwaysDraw() const { return always_draw_; }
  void SetAlwaysDraw(bool on) { always_draw_ = on; }

  void Invalidate();
  // A rectangle in own coordinates; nothing without a host window.
  void InvalidateRect(const gdi::rect& area);
  // The host window paints its pending invalid area now.
  void UpdateHostWindow();
  [[nodiscard]] gdi::point ClientToScreen(gdi::point p) const;
  [[nodiscard]] gdi::point ScreenToClient(gdi::point p) const;

  // The parent's font unless the control has its own; null: the context's default.
  [[nodiscard]] virtual const gdi::font* GetFont() const;
  void NotifyFontChanged();
  // The parent's text by default.
  [[nodiscard]] virtual std::string GetToolTipText() const;

  [[nodiscard]] Container* GetParent() const { return parent_; }
  // The native window the tree draws into; null before the root window exists.
  [[nodiscard]] virtual ui::Window* GetHostWindow() const;
  // Where commands of the tree's buttons are updated; null when the root offers none.
  [[nodiscard]] virtual ui::CommandTarget* GetCommandTarget() const;
  // The deepest visible control at a point of own coordinates: this one for a plain control.
  [[nodiscard]] virtual Control* ControlAt(gdi::point /*p*/) { return this; }

  [[nodiscard]] bool HasFocus() const;
  [[nodiscard]] virtual bool AcceptsFocus() const { return false; }
  // Gives the focus to this control or, when it does not take it, to the nearest container
  // above that does (none: the focus goes nowhere).
  void TakeFocus();
  virtual void OnFocus() {}
  virtual void OnUnfocus() {}
  [[nodiscard]] bool HasCapture() const;
  void SetCapture();
  void ReleaseCapture();

  // Dispatches an event by its kind to the handlers below; true when it was handled.
  virtual bool HandleEvent(Event& event);
  // True when the control set the cursor.
  virtual bool OnSetCursor(gdi::point /*p*/) { return false; }
  // Called on every control while the application is idle.
  virtual void OnUpdateUI() {}
  virtual void OnBoundsChanged() { Invalidate(); }
  virtual void OnVisibleChanged() { Invalidate(); }

  virtual void OnLeftDown(unsigned flags, gdi::point p);
  virtual void OnLeftUp(unsigned flags, gdi::point p);
  virtual void OnLeftDoubleClick(unsigned /*flags*/, gdi::point /*p*/) {}
  virtual void OnRightDown(unsigned /*flags*/, gdi::point /*p*/) {}
  virtual void OnRightUp(unsigned /*flags*/, gdi::point /*p*/) {}
  virtual void OnRightDoubleClick(unsigned /*flags*/, gdi::point /*p*/) {}
  virtual void OnMouseMove(unsigned flags, gdi::point p);
  // Asked while pressed and not dragging; true starts the drag.
  virtual bool OnBeginDrag(unsigned /*flags*/, gdi::point /*press*/, gdi::point /*p*/) { return false; }
  virtual void OnDrag(unsigned /*flags*/, gdi::point /*p*/) {}
  virtual void OnDrop(unsigned /*flags*/, gdi::point /*p*/) {}
  // The capture went elsewhere: a press or drag under way ends without a drop.
  virtual void OnCaptureLost();
  virtual bool OnKeyDown(unsigned /*vk*/, unsigned /*repeat*/, unsigned /*flags*/) { return false; }
  virtual bool OnKeyUp(unsigned /*vk*/, unsigned /*repeat*/, unsigned /*flags*/) { return false; }
  virtual bool OnChar(unsigned /*code*/, unsigned /*repeat*/, unsigned /*flags*/) { return false; }
  virtual void OnScroll(const ScrollEvent& /*event*/) {}

  [[nodiscard]] bool IsPressed() const { return pressed_; }
  [[nodiscard]] bool IsDragging() const { return dragging_; }

 private:
  friend class Container;
  bool HandlePointer(Event& event);
  Container* parent_ = nullptr;
  bool always_draw_ = false;
  bool pressed_ = false;
  bool dragging_ = false;
  gdi::point press_point_;
};

}  // namespace MyFC
