#pragma once
// Inside the layer: the program's windows by id and the top-level ones in creation order. UI
// thread only, but for the main window's id (MainWindowId).
#include <vector>

#include "platform/ui/window.h"

namespace ui::detail {

// An id never used before, of a window or a dialog's frame.
window_id new_window_id();
// Under its id; a top-level one goes on top of the others and becomes the main window when
// there is none.
void register_window(Window& window, bool top_level);
// True when it was the main window; then there is none.
bool unregister_window(window_id id);
// The last is on top.
[[nodiscard]] const std::vector<window_id>& top_level_windows();
// Every window, in the order of their ids.
[[nodiscard]] std::vector<window_id> all_windows();

}  // namespace ui::detail
