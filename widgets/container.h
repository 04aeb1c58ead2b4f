#pragma once
// A control with an ordered list of children (not owned). The child added last is painted last
// and hit first. Mouse events go to the capture owner, else to the child under the pointer,
// else to the container's own handlers; events about windows, visibility, updates and fonts
// reach every control below.
#include <vector>

#include "widgets/control.h"

namespace MyFC {

class Container : public virtual Control {
 public:
  Container() = default;
  ~Container() override;

  // Appends the control (nothing when it is already a child) and becomes its parent.
  void AddChild(Control* child);
  void RemoveChild(Control* child);
  [[nodiscard]] const std::vector<Control*>& GetChildren() const { return children_; }
  // The last visible child whose bounds contain the point (own coordinates), or null.
  [[nodiscard]] Control* ChildAt(gdi::point p) const;
  [[nodiscard]] Control* ControlAt(gdi::point p) override;

  void Draw(gdi::device_context& dc, const gdi::rect& clip) override;
  bool HandleEvent(Event& event) override;
  void OnBoundsChanged() override;
  void OnVisibleChanged() override;
  // Places the children; nothing by default.
  virtual void Layout() {}

  // Capture and focus of the tree; the root keeps them, every other container asks its parent.
  virtual void SetCaptureControl(Control* control);
  [[nodiscard]] virtual Control* GetCaptureControl() const;
  virtual void SetFocusControl(Control* control);
  [[nodiscard]] virtual Control* GetFocusControl() const;

 protected:
  // Draws a visible child whose rectangle meets the clip (or that always draws), with the
  // context's origin at the child's top-left corner.
  void DrawChild(gdi::device_context& dc, const gdi::rect& clip, Control& child);
  void Broadcast(Event& event);
  // A control below is going away: the root forgets it as capture or focus owner.
  virtual void Forget(Control* control);

 private:
  std::vector<Control*> children_;
};

}  // namespace MyFC
