#pragma once
// Inside the layer: what the screen shows of frames: the menu bar as a view of the frame's
// menu, its maximized state, its icon, and popup menus built from menu data.
#include <functional>
#include <memory>

#include "platform/ui/menu.h"

class QMenu;

namespace ui {
class FrameWindow;
class Window;
struct Picture;
}  // namespace ui

namespace ui::detail {

// Shows the frame's menu above its client area (or removes the bar when it has none).
void attach_menu_view(FrameWindow& frame);
// Rebuilds the bar when the menu's top level changed since it was built.
void refresh_menu_bar(FrameWindow& frame);
void show_maximized(Window& window);
void set_window_icon(Window& window, const Picture& icon);
// Fills a Qt menu with the items of `menu`; the id of an action is its data. Popups are filled
// when they open, after `before_open` (which may change them) ran on their data.
void fill_qt_menu(QMenu& view, const std::shared_ptr<Menu>& menu, const std::function<void(Menu&)>& before_open,
                  const std::function<void(unsigned)>& hovered);

}  // namespace ui::detail
