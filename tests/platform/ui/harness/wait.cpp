// The test's own waits: the layer's loop until a condition holds, and its blocking wait.
#include "platform/ui/application.h"
#include "platform/ui/internal/loop.h"
#include "platform/ui/internal/loop_state.h"
#include "platform/ui/internal/qt_host.h"
#include "platform/ui/internal/ui_state.h"
#include "tests/platform/ui/harness/prompts.h"

namespace ui::test {

bool WaitFor(const std::function<bool()>& condition) {
  using namespace detail;
  ++loops().loop_depth;
  const std::uint64_t started = real_ms();
  bool held = false;
  for (;;) {
    while (!(held = condition())) {
      auto message = next_message(false, started);
      if (!message) break;
      dispatch(*message);
    }
    if (held) break;
    if (past_limit(started, "a condition the test waited for did not come within the time limit")) break;
    qt_process(true, 5);  // the condition may change on another thread without waking this one
  }
  --loops().loop_depth;
  return held;
}

bool Hold(win32::waitable& object) { return BlockingWait(object, win32::infinite); }

}  // namespace ui::test
