#pragma once
// The test seam of every prompt the layer shows (message boxes, colour dialogs, and popup menus
// through their own call): scripted answers, a history, and the waits that serve worker threads' prompts.
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/export.h"
#include "platform/ui/message_box.h"
#include "platform/win32/waitable.h"

namespace ui::test {

enum class PromptKind { message_box, colour };

// The answer to a colour prompt that cancels it; other answers are Windows colour values.
inline constexpr int CancelColour = -1;

struct Prompt {
  PromptKind kind = PromptKind::message_box;
  std::string caption;
  std::string text;
  BoxIcon icon = BoxIcon::none;
  BoxButtons buttons = BoxButtons::ok;
  window_id owner = 0;
  std::uint32_t colour = 0;  // a colour prompt's colour when shown, red in the low byte
  std::thread::id thread;  // the thread that asked
  int answer = 0;
};

using PromptMatcher = std::function<bool(const Prompt&)>;

// A matcher of the prompt's text: equal to it, or containing it.
TWUI_API PromptMatcher TextIs(std::string text);
TWUI_API PromptMatcher TextContains(std::string text);

// The answer to the first coming prompt that `matches`, used once. A callable answer runs on the
// UI thread while the prompt shows (its owner disabled). A prompt that no expectation matches
// fails the test at once, on the asking thread, and is answered Cancel (OK in an OK box).
TWUI_API void ExpectPrompt(PromptMatcher matches, int answer);
TWUI_API void ExpectPrompt(PromptMatcher matches, std::function<int(const Prompt&)> answer);
// Every prompt answered since the last Reset, in the order answered. AllPromptsCame (with the
// popup menus) tells whether every expected prompt came.
TWUI_API std::vector<Prompt> PromptHistory();
// Shows the real Qt dialogs and popup menus, the scripted answer pressing its button or choosing
// its item from a timer (Reset turns this off again).
TWUI_API void UseRealDialogs(bool real);

// Dispatches messages, serving worker prompts, until `condition` holds; false (and a failure)
// at the deadline.
TWUI_API bool WaitFor(const std::function<bool()>& condition);
// Blocks as the UI thread's blocking waits do, serving only worker prompts, until `object` is
// signalled; false (and a failure) at the deadline.
TWUI_API bool Hold(win32::waitable& object);

}  // namespace ui::test
