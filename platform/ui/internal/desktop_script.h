#pragma once
// Inside the layer: the other processes' windows that tests on the offscreen platform show, the
// topmost first, and the refusal SetForegroundWindow meets when not 0.
#include <vector>

#include "platform/ui/desktop.h"
#include "platform/ui/export.h"

namespace ui::detail {

struct scripted_desktop {
  std::vector<TopLevelWindow> others;
  int refusal = 0;
};

TWUI_API scripted_desktop& desktop_script();

}  // namespace ui::detail
