#pragma once
// Inside the layer: where the keyboard and the mouse stand, as routing keeps it. UI thread only.
#include <cstdint>
#include <optional>

#include "platform/gdi/types.h"
#include "platform/ui/export.h"
#include "platform/ui/message.h"

namespace ui::detail {

struct input_state {
  window_id capture = 0;
  window_id focus = 0;
  window_id hover = 0;
  gdi::point cursor_pos;
  std::optional<gdi::point> last_move;  // where the last mouse move that was taken went
  std::uint8_t key_state[256] = {};
  struct {
    window_id window = 0;
    unsigned message = 0;
    std::uint32_t time = 0;
    gdi::point pt;
  } last_down;                          // for double clicks
};

TWUI_API input_state& input_devices();

}  // namespace ui::detail
