#pragma once
// Inside the layer: what its parts ask of each other. Each part's state is its own (the message
// queue, timers, windows, input, loops), reached through its own header.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/cursor.h"
#include "platform/ui/internal/message_queue.h"
#include "platform/ui/internal/timer_queue.h"
#include "platform/ui/window.h"

namespace ui::detail {

std::uint32_t clock_ms();
// Tells the supervisor of a fault that has no caller to tell.
void report_failure(const std::string& text);
// The clipboard closed with nothing pending, as EndUi leaves it.
void reset_clipboard();
// Before Qt ends, and at EndUi.
void close_help_window();
// Runs program code, passing anything it throws to the application.
void guarded(const std::function<void()>& code);
void dispatch(queued_message& message);
// Sets Shift, Ctrl and Alt in the key table as Qt knows them now: keys released while a Qt dialog
// had the keyboard never reached the table.
void take_modifier_keys_from_qt();
void apply_cursor();
// Chooses the program's cursor (shown unless a wait cursor is); answers the one chosen before.
Cursor exchange_cursor(Cursor cursor);
// Top-level windows last made first, with their children.
void destroy_all_windows();

}  // namespace ui::detail
