#pragma once
// The three ways a user cancels a dialog, for the tests that try each.
#include <functional>
#include <vector>

#include "tests/platform/ui/harness/dialog_input.h"
#include "platform/ui/message_box.h"

namespace ui_testing {

struct cancel_press {
  const char* name;
  std::function<void(ui::Dialog&)> press;
};

inline std::vector<cancel_press> cancel_presses() {
  return {
      {"Cancel", [](ui::Dialog& d) { ui::test::PressItem(d, ui::IDCANCEL); }},
      {"Esc", [](ui::Dialog& d) { ui::test::PressEscape(d); }},
      {"close box", [](ui::Dialog& d) { ui::test::PressCloseBox(d); }},
  };
}

}  // namespace ui_testing
