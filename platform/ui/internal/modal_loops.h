#pragma once
// Inside the layer: the modal loops running, which keep input away from other windows.
#include "platform/ui/message.h"

namespace ui::detail {

// The window of the innermost modal loop; 0 when none runs.
[[nodiscard]] window_id innermost_modal_window();

}  // namespace ui::detail
