#pragma once
// The started application with a composition of numbered frames, for the tests of moving in
// time: commands sent as the menu sends them, and the states their elements would show.
#include <filesystem>
#include <optional>
#include <string>

#include <QApplication>
#include <QWidget>

#include "app/main_frame.h"
#include "app/view/tw_view.h"
#include "image/bmp_codec.h"
#include "model/composition_document.h"
#include "platform/ui/command.h"
#include "platform/ui/test.h"
#include "tests/app/app_runner.h"

namespace app_testing {

// An element that keeps its resource text, as a menu item does.
class menu_element final : public ui::CmdUI {
 public:
  using CmdUI::CmdUI;
  [[nodiscard]] bool IsMenuItem() const override { return true; }
};

struct element_state {
  bool enabled = false;
  bool radio = false;
  int check = 0;
  std::optional<std::string> text;
};

struct time_fixture : app_fixture {
  time_fixture() { std::filesystem::create_directories(folder()); }
  [[nodiscard]] std::string folder() const { return registry.path() + "/shots"; }

  // A composition of `frames` 8 by 6 frames, frame 0 current.
  void load(Tarnwick& app, int frames = 10) const {
    const img::image<img::bgra> image(8, 6);
    for (int i = 1; i <= frames; ++i) {
      std::string number = std::to_string(i);
      number.insert(0, 4 - number.size(), '0');
      std::string name = folder();
      name += "/plate";
      name += number;
      name += ".bmp";
      write_bmp(name, image, write_bmp32);
    }
    std::string first = folder();
    first += "/plate0001.bmp";
    app.LoadSequence(first);
  }

  static element_state state(Tarnwick& app, unsigned id, bool menu_item) {
    const auto read = [&](ui::CmdUI& element) {
      element.DoUpdate(*app.GetMainFrame(), true);
      return element_state{element.enabled(), element.radio(), element.check(), element.text()};
    };
    menu_element item(id);
    ui::CmdUI button(id);
    return menu_item ? read(item) : read(button);
  }
  static bool enabled(Tarnwick& app, unsigned id) { return state(app, id, true).enabled; }
  static void command(Tarnwick& app, unsigned id) {
    app.GetMainFrame()->PostMessage(ui::WM_COMMAND, ui::command_wparam(id, ui::CommandSource::menu));
    ui::test::Flush();
  }
  // The frame on screen painted and the one after it composed ahead, so that the play timer's
  // next tick finds the Merger idle and moves on.
  static void settle(TWView& view) {
    for (int i = 0; i < 2; ++i) {
      view.merger().WaitIdle();
      ui::test::Flush();
    }
  }
  // The main window as Qt shows it, for keys as a user types them.
  static QWidget* frame_widget() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle().endsWith("Tarnwick")) return w;
    return nullptr;
  }
};

}  // namespace app_testing
