#pragma once
// Inside the layer: the loops running on the UI thread, nested, and how they are to end.
#include <optional>
#include <vector>

#include "platform/ui/export.h"
#include "platform/ui/message.h"

namespace ui::detail {

struct loop_state {
  bool quit = false;
  int quit_code = 0;
  int loop_depth = 0;
  int run_depth = 0;  // Application::Run loops; a quit ends them and the loops inside them
  struct modal_loop {
    window_id window = 0;
    std::optional<int> result;
  };
  std::vector<modal_loop> modal_loops;  // innermost last
};

TWUI_API loop_state& loops();

}  // namespace ui::detail
