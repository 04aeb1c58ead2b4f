#include "widgets/container.h"

#include <algorithm>

namespace MyFC {

Container::~Container() {
  for (Control* child : children_) {
    Forget(child);
    child->parent_ = nullptr;
  }
}

void Container::AddChild(Control* child) {
  if (child == nullptr || child->parent_ == this) return;
  if (child->parent_ != nullptr) child->parent_->RemoveChild(child);
  children_.push_back(child);
  child->parent_ = this;
}

void Container::RemoveChild(Control* child) {
  const auto found = std::find(children_.begin(), children_.end(), child);
  if (found == children_.end()) return;
  Forget(child);
  children_.erase(found);
  child->parent_ = nullptr;
}

Control* Container::ChildAt(gdi::point p) const {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it)
    if ((*it)->IsVisible() && (*it)->GetBounds().contains(p)) return *it;
  return nullptr;
}

Control* Container::ControlAt(gdi::point p) {
  Control* child = ChildAt(p);
  if (child == nullptr) return this;
  const gdi::rect b = child->GetBounds();
  return child->ControlAt({p.x - b.left, p.y - b.top});
}

void Container::Draw(gdi::device_context& dc, const gdi::rect& clip) {
  WindowBoundsEvent place(true);
  Broadcast(place);
  Control::Draw(dc, clip);
  const std::vector<Control*> children = children_;  // painting may change the list
  for (Control* child : children)
    if (std::find(children_.begin(), children_.end(), child) != children_.end()) DrawChild(dc, clip, *child);
}

void Container::DrawChild(gdi::device_context& dc, const gdi::rect& clip, Control& child) {
  if (!child.IsVisible()) return;
  const gdi::rect b = child.GetBounds();
  if (gdi::intersect(b, clip).empty() && !child.GetAlwaysDraw()) return;
  const gdi::point origin = dc.state().window_origin;
  gdi::SetWindowOrgEx(dc, origin.x - b.left, origin.y - b.top);
  child.Draw(dc, clip.offset(-b.left, -b.top));
  gdi::SetWindowOrgEx(dc, origin.x, origin.y);
}

void Container::Broadcast(Event& event) {
  const std::vector<Control*> children = children_;  // handlers may change the list
  for (Control* child : children)
    if (std::find(children_.begin(), children_.end(), child) != children_.end()) child->HandleEvent(event);
}

bool Container::HandleEvent(Event& event) {
  if (IsBroadcastEvent(event.kind)) {
    Control::HandleEvent(event);
    Broadcast(event);
    return true;
  }
  if (!IsPointerEvent(event.kind)) return Control::HandleEvent(event);
  auto& mouse = static_cast<MouseEvent&>(event);
  const gdi::point p = mouse.point;
  Control* target = GetCaptureControl();
  gdi::point there;
  if (target == this) return Control::HandleEvent(event);
  if (target != nullptr) {
    const gdi::point here = GetOrigin(), owner = target->GetOrigin();
    there = {p.x + here.x - owner.x, p.y + here.y - owner.y};
  } else if ((target = ChildAt(p)) != nullptr) {
    const gdi::rect b = target->GetBounds();
    there = {p.x - b.left, p.y - b.top};
  } else {
    return Control::HandleEvent(event);
  }
  mouse.point = there;
  const bool handled = target->HandleEvent(event);
  mouse.point = p;
  return handled;
}

void Container::OnBoundsChanged() {
  Invalidate();
  Layout();
  WindowBoundsEvent changed(false);
  Broadcast(changed);
}

void Container::OnVisibleChanged() {
  Invalidate();
  Event visibility(EventKind::visibility);
  Broadcast(visibility);
}

void Container::SetCaptureControl(Control* control) {
  if (GetParent() != nullptr) GetParent()->SetCaptureControl(control);
}

Control* Container::GetCaptureControl() const {
  return GetParent() != nullptr ? GetParent()->GetCaptureControl() : nullptr;
}

void Container::SetFocusControl(Control* control) {
  if (GetParent() != nullptr) GetParent()->SetFocusControl(control);
}

Control* Container::GetFocusControl() const {
  return GetParent() != nullptr ? GetParent()->GetFocusControl() : nullptr;
}

void Container::Forget(Control* control) {
  if (GetParent() != nullptr) GetParent()->Forget(control);
}

}  // namespace MyFC
