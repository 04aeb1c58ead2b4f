#pragma once
// The started application with a composition of numbered frames, for the tests of moving in
// time: the states the commands' elements would show, as menu items and as buttons.
#include <optional>
#include <string>

#include "app/view/tw_view.h"
#include "platform/ui/command.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/app_runner.h"

namespace app_testing {

struct element_state {
  bool enabled = false;
  bool radio = false;
  int check = 0;
  std::optional<std::string> text;
};

struct time_fixture : footage_fixture {
  // A composition of `frames` 8 by 6 frames, frame 0 current.
  void load(Tarnwick& app, int frames = 10) const { load_plates(app, frames); }

  static element_state state(Tarnwick& app, unsigned id, bool as_menu_item) {
    const auto read = [&](ui::CmdUI& element) {
      element.DoUpdate(*app.GetMainFrame(), true);
      return element_state{element.enabled(), element.radio(), element.check(), element.text()};
    };
    menu_item item(id);
    ui::CmdUI button(id);
    return as_menu_item ? read(item) : read(button);
  }
  // The frame on screen painted and the one after it composed ahead, so that the play timer's
  // next tick finds the Merger idle and moves on.
  static void settle(TWView& view) {
    for (int i = 0; i < 2; ++i) {
      view.merger().WaitIdle();
      ui::test::Flush();
    }
  }
};

}  // namespace app_testing
