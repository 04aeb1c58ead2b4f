// Modal loops: nested loops that keep input away from every window outside their own.
#include <optional>
#include <vector>

#include "platform/ui/internal/loop.h"
#include "platform/ui/internal/loop_state.h"
#include "platform/ui/internal/modal_loops.h"
#include "platform/ui/window.h"

namespace ui {
namespace {

struct modal_loop {
  window_id window = 0;
  std::optional<int> result;
};

std::vector<modal_loop>& modal_loops() {  // innermost last
  static std::vector<modal_loop> instance;
  return instance;
}

}  // namespace

window_id detail::innermost_modal_window() { return modal_loops().empty() ? 0 : modal_loops().back().window; }

int RunModalLoop(Window& modal) {
  const window_id id = modal.id();
  modal_loops().push_back({id, std::nullopt});
  const std::size_t depth = modal_loops().size();
  {
    const detail::loop_scope loop;
    detail::dispatch_until([&] { return modal_loops()[depth - 1].result.has_value() || FromId(id) == nullptr; },
                           detail::real_ms());
  }
  const std::optional<int> result = modal_loops()[depth - 1].result;
  modal_loops().resize(depth - 1);
  return result.value_or(-1);
}

void EndModalLoop(Window& modal, int result) {
  for (auto& loop : modal_loops())
    if (loop.window == modal.id()) loop.result = result;
}

}  // namespace ui
