#pragma once
// Inside the layer: the timers of windows and of their own, on the installed clock. Each holds
// at most one tick in the queue, as Windows does. UI thread only.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/ui/message.h"

namespace ui::detail {

// Queues a tick for every timer that is due and has none queued.
void post_due_timers();
// When the next timer without a queued tick falls due, on the clock; empty when none.
std::optional<std::uint64_t> next_timer_due();
// The time on the clock until then.
std::optional<std::uint64_t> until_next_timer();
// A window's tick was dispatched: the timer may queue the next.
void timer_ticked(window_id window, unsigned id);
void remove_timers(window_id window);
// No timer, as EndUi leaves it.
void remove_all_timers();

}  // namespace ui::detail
