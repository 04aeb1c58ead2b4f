#include "widgets/control.h"

#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "widgets/container.h"
#include "widgets/saved_dc_objects.h"

namespace MyFC {

Control::~Control() {
  if (parent_ != nullptr) parent_->RemoveChild(this);
}

gdi::size Control::GetSize() const {
  const gdi::rect r = GetBounds();
  return {r.width(), r.height()};
}

gdi::point Control::GetOrigin() const {
  const gdi::rect r = GetBounds();
  const gdi::point above = parent_ != nullptr ? parent_->GetOrigin() : gdi::point{};
  return {above.x + r.left, above.y + r.top};
}

gdi::point Control::ToParent(gdi::point p) const {
  const gdi::rect r = GetBounds();
  return {p.x + r.left, p.y + r.top};
}

bool Control::IsShown() const {
  for (const Control* c = this; c != nullptr; c = c->parent_)
    if (!c->IsVisible()) return false;
  return true;
}

void Control::Draw(gdi::device_context& dc, const gdi::rect& clip) {
  SavedDCObjects saved(dc);
  if (const gdi::font* font = GetFont()) gdi::SelectObject(dc, *font);
  OnPaint(dc, clip);
}

void Control::Invalidate() {
  const gdi::size s = GetSize();
  InvalidateRect({0, 0, s.cx, s.cy});
}

void Control::InvalidateRect(const gdi::rect& area) {
  ui::Window* host = GetHostWindow();
  if (host == nullptr || !host->exists()) return;
  const gdi::point origin = GetOrigin();
  host->InvalidateRect(area.offset(origin.x, origin.y));
}

void Control::UpdateHostWindow() {
  if (ui::Window* host = GetHostWindow(); host != nullptr && host->exists()) host->UpdateWindow();
}

gdi::point Control::ClientToScreen(gdi::point p) const {
  const gdi::point origin = GetOrigin();
  const ui::Window* host = GetHostWindow();
  return ui::ClientToScreen(host != nullptr ? host->id() : 0, {p.x + origin.x, p.y + origin.y});
}

gdi::point Control::ScreenToClient(gdi::point p) const {
  const gdi::point origin = GetOrigin();
  const ui::Window* host = GetHostWindow();
  const gdi::point client = ui::ScreenToClient(host != nullptr ? host->id() : 0, p);
  return {client.x - origin.x, client.y - origin.y};
}

const gdi::font* Control::GetFont() const { return parent_ != nullptr ? parent_->GetFont() : nullptr; }

void Control::NotifyFontChanged() {
  Event changed(EventKind::font_changed);
  HandleEvent(changed);
}

std::string Control::GetToolTipText() const { return parent_ != nullptr ? parent_->GetToolTipText() : std::string(); }

ui::Window* Control::GetHostWindow() const { return parent_ != nullptr ? parent_->GetHostWindow() : nullptr; }

ui::CommandTarget* Control::GetCommandTarget() const {
  return parent_ != nullptr ? parent_->GetCommandTarget() : nullptr;
}

bool Control::HasFocus() const { return parent_ != nullptr && parent_->GetFocusControl() == this; }

void Control::TakeFocus() {
  if (parent_ == nullptr) return;
  Control* taker = this;
  while (taker != nullptr && !taker->AcceptsFocus()) taker = taker->parent_;
  parent_->SetFocusControl(taker);
}

bool Control::HasCapture() const { return parent_ != nullptr && parent_->GetCaptureControl() == this; }

void Control::SetCapture() {
  if (parent_ != nullptr) parent_->SetCaptureControl(this);
}

void Control::ReleaseCapture() {
  if (HasCapture()) parent_->SetCaptureControl(nullptr);
}

void Control::OnLeftDown(unsigned, gdi::point p) {
  pressed_ = true;
  press_point_ = p;
  TakeFocus();
  SetCapture();
}

void Control::OnMouseMove(unsigned flags, gdi::point p) {
  if (dragging_) {
    OnDrag(flags, p);
  } else if (pressed_ && OnBeginDrag(flags, press_point_, p)) {
    dragging_ = true;
    OnDrag(flags, p);
  }
}

void Control::OnLeftUp(unsigned flags, gdi::point p) {
  if (dragging_) {
    OnDrag(flags, p);
    OnDrop(flags, p);
    dragging_ = false;
  }
  pressed_ = false;
  ReleaseCapture();
}

void Control::OnCaptureLost() {
  pressed_ = false;
  dragging_ = false;
}

bool Control::HandlePointer(Event& event) {
  auto& mouse = static_cast<MouseEvent&>(event);
  switch (event.kind) {
    case EventKind::left_down: OnLeftDown(mouse.flags, mouse.point); return true;
    case EventKind::left_up: OnLeftUp(mouse.flags, mouse.point); return true;
    case EventKind::left_double_click: OnLeftDoubleClick(mouse.flags, mouse.point); return true;
    case EventKind::right_down: OnRightDown(mouse.flags, mouse.point); return true;
    case EventKind::right_up: OnRightUp(mouse.flags, mouse.point); return true;
    case EventKind::right_double_click: OnRightDoubleClick(mouse.flags, mouse.point); return true;
    case EventKind::mouse_move: OnMouseMove(mouse.flags, mouse.point); return true;
    case EventKind::set_cursor: return OnSetCursor(mouse.point);
    default: return false;
  }
}

bool Control::HandleEvent(Event& event) {
  if (IsPointerEvent(event.kind)) return HandlePointer(event);
  switch (event.kind) {
    case EventKind::key_down:
    case EventKind::key_up:
    case EventKind::character: {
      const auto& key = static_cast<const KeyEvent&>(event);
      if (event.kind == EventKind::key_down) return OnKeyDown(key.key, key.repeat, key.flags);
      if (event.kind == EventKind::key_up) return OnKeyUp(key.key, key.repeat, key.flags);
      return OnChar(key.key, key.repeat, key.flags);
    }
    case EventKind::focus:
      if (static_cast<const FocusEvent&>(event).gained)
        OnFocus();
      else
        OnUnfocus();
      return true;
    case EventKind::capture_changed: OnCaptureLost(); return true;
    case EventKind::update: OnUpdateUI(); return true;
    case EventKind::font_changed: Invalidate(); return true;
    case EventKind::scroll: OnScroll(static_cast<const ScrollEvent&>(event)); return true;
    default: return false;
  }
}

}  // namespace MyFC
