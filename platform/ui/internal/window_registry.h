#pragma once
// Inside the layer: the program's windows by id, the top-level ones in creation order, and the
// application they belong to. UI thread only, but for the main window's id.
#include <atomic>
#include <map>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/export.h"
#include "platform/ui/window.h"

namespace ui::detail {

struct window_registry {
  std::atomic<window_id> main_window{0};  // read by any thread
  Application* app = nullptr;
  std::map<window_id, Window*> windows;
  std::vector<window_id> top_levels;  // in creation order; the last is on top
  window_id next_id = 1;
};

TWUI_API window_registry& registry();

}  // namespace ui::detail
