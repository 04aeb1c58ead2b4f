#pragma once
// Inside the layer: what a window keeps besides its handlers, and its Qt widget.
#include <string>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/ui/window.h"

class QWidget;

namespace ui::detail {

class window_widget;

struct window_impl {
  Window& owner;
  Window* parent = nullptr;
  std::vector<Window*> children;
  WindowClass window_class;
  std::string title;
  gdi::rect rect;  // in the parent's client area; on the screen for a top-level window
  bool visible = true;
  bool enabled = true;
  bool track_leave = false;
  gdi::surface surface{0, 0};
  gdi::region update;        // waiting for WM_PAINT
  gdi::region painting;      // handed to the PaintDC of the WM_PAINT being dispatched
  window_widget* widget = nullptr;

  explicit window_impl(Window& window) : owner(window) {}
  static window_impl& of(Window& window) { return *window.impl_; }
  static const window_impl& of(const Window& window) { return *window.impl_; }

  [[nodiscard]] bool shown() const;  // visible, and every ancestor too
  [[nodiscard]] bool needs_paint() const { return shown() && !update.empty(); }
  [[nodiscard]] gdi::rect client() const { return {0, 0, rect.width(), rect.height()}; }
  // The client origin on the screen.
  [[nodiscard]] gdi::point screen_origin() const;
  // A new client size: the top-left pixels kept, the rest (or an axis with its redraw style)
  // invalidated.
  void resize(int width, int height);
  // Asks Qt to show the surface's pixels in the area again.
  void present(const gdi::rect& area) const;
};

}  // namespace ui::detail
