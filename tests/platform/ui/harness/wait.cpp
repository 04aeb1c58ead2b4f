// The test's own waits: the layer's loop until a condition holds, and its blocking wait.
#include "platform/ui/application.h"
#include "tests/platform/ui/harness/prompts.h"

namespace ui::test {

bool WaitFor(const std::function<bool()>& condition) { return PumpUntil(condition); }

bool Hold(win32::waitable& object) { return BlockingWait(object, win32::infinite); }

}  // namespace ui::test
