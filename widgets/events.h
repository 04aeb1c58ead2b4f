#pragma once
// The events of the control tree. Each carries its kind, and handlers dispatch on the kind
// alone: the trackline library and the application each hold their own copy of these classes,
// so type information cannot tell them apart across the boundary.
#include "platform/gdi/types.h"
#include "platform/ui/message.h"

namespace MyFC {

enum class EventKind {
  left_down, left_up, left_double_click,
  right_down, right_up, right_double_click,
  mouse_move,
  key_down, key_up, character,
  focus,            // gained or lost, as the event says
  capture_changed,  // the receiver lost the mouse capture
  set_cursor,
  window_create, window_destroy,
  window_bounds,    // bounds changed, or (place flag) native windows are to be placed
  visibility,
  update,           // idle-time update of the user interface
  font_changed,
  scroll,           // a native scroll bar's notification
};

struct Event {
  explicit Event(EventKind k) : kind(k) {}
  EventKind kind;
};

// Mouse events carry the point in the receiving control's coordinates.
struct MouseEvent : Event {
  MouseEvent(EventKind k, unsigned key_flags, gdi::point p) : Event(k), flags(key_flags), point(p) {}
  unsigned flags;
  gdi::point point;
};

struct MouseMoveEvent : MouseEvent {
  MouseMoveEvent(unsigned key_flags, gdi::point p) : MouseEvent(EventKind::mouse_move, key_flags, p) {}
};

struct SetCursorEvent : MouseEvent {
  explicit SetCursorEvent(gdi::point p) : MouseEvent(EventKind::set_cursor, 0, p) {}
};

// Whether a kind is routed by the pointer's position (or to the capture owner).
constexpr bool IsPointerEvent(EventKind k) { return k <= EventKind::mouse_move || k == EventKind::set_cursor; }

struct KeyEvent : Event {
  KeyEvent(EventKind k, unsigned vk, unsigned repeat_count, unsigned key_flags)
      : Event(k), key(vk), repeat(repeat_count), flags(key_flags) {}
  unsigned key;  // the virtual key, or the character of EventKind::character
  unsigned repeat;
  unsigned flags;
};

struct FocusEvent : Event {
  explicit FocusEvent(bool gained_focus) : Event(EventKind::focus), gained(gained_focus) {}
  bool gained;
};

struct WindowBoundsEvent : Event {
  explicit WindowBoundsEvent(bool place_flag) : Event(EventKind::window_bounds), place(place_flag) {}
  bool place;
};

struct ScrollEvent : Event {
  ScrollEvent(unsigned msg, unsigned scroll_code, int scroll_position)
      : Event(EventKind::scroll), message(msg), code(scroll_code), position(scroll_position) {}
  unsigned message;  // WM_HSCROLL or WM_VSCROLL
  unsigned code;
  int position;      // all 32 bits of it
};

// Events sent to a control and, through containers, to every control below it.
constexpr bool IsBroadcastEvent(EventKind k) {
  switch (k) {
    case EventKind::window_create:
    case EventKind::window_destroy:
    case EventKind::window_bounds:
    case EventKind::visibility:
    case EventKind::update:
    case EventKind::font_changed:
      return true;
    default:
      return false;
  }
}

}  // namespace MyFC
