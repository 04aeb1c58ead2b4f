// Modal loops: nested loops that keep input away from every window outside their own.
#include "platform/ui/internal/loop.h"
#include "platform/ui/internal/loop_state.h"
#include "platform/ui/window.h"

namespace ui {

using detail::loops;

int RunModalLoop(Window& modal) {
  const window_id id = modal.id();
  loops().modal_loops.push_back({id, std::nullopt});
  const std::size_t depth = loops().modal_loops.size();
  ++loops().loop_depth;
  const std::uint64_t started = detail::real_ms();
  const auto ended = [&] { return loops().modal_loops[depth - 1].result.has_value() || FromId(id) == nullptr; };
  while (!ended()) {
    auto message = detail::next_message(true, started, ended);
    if (!message) break;
    detail::dispatch(*message);
  }
  --loops().loop_depth;
  const std::optional<int> result = loops().modal_loops[depth - 1].result;
  loops().modal_loops.resize(depth - 1);
  return result.value_or(-1);
}

void EndModalLoop(Window& modal, int result) {
  for (auto& loop : loops().modal_loops)
    if (loop.window == modal.id()) loop.result = result;
}

}  // namespace ui
