#pragma once
// What the tests of the started application share: a registry and a cache of their own, footage
// to load, menu commands run and updated as the menu runs them, the panels' buttons, the answers
// given to file dialogs, and the error boxes the run showed.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/resources/app_resources.h"
#include "compositor/image_cache.h"
#include "image/bmp_codec.h"
#include "model/action.h"
#include "platform/ui/command.h"
#include "platform/ui/prompter.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/registry_folder.h"
#include "tests/app/running_app.h"
#include "widgets/tool_bar.h"

namespace app_testing {

// The AVI popup's item in File > Preferences > Rendering Format, wherever the menu puts it.
inline const ui::Menu::Item& avi_item(const Tarnwick& app) {
  const app::MenuPlace& avi = app::MenuPlaces().avi;
  return *app::HolderOf(app.GetMainFrame()->GetMenu(), avi)->item(avi.path.back());
}

struct app_fixture : testing::Test {
  registry_folder registry;
  ImageCache cache{{}, [] { return memory; }};
};

// The state the idle update gives a menu item of the command.
inline bool enabled(Tarnwick& app, unsigned id) {
  ui::CmdUI element(id);
  element.DoUpdate(*app.GetMainFrame(), true);
  return element.enabled();
}

// The command as the menu sends it, run with everything it posts.
inline void command(Tarnwick& app, unsigned id) {
  app.GetMainFrame()->PostMessage(ui::WM_COMMAND, ui::command_wparam(id, ui::CommandSource::menu));
  ui::test::Flush();
}

// The frame resized so that its client area is `width` × `height`.
inline void resize_client(MainFrame& frame, int width, int height) {
  ui::test::Flush();
  const gdi::rect outer = frame.GetWindowRect(), client = frame.GetClientRect();
  frame.MoveWindow({outer.left, outer.top, outer.left + width + outer.width() - client.width(),
                    outer.top + height + outer.height() - client.height()});
  ui::test::Flush();
  ASSERT_EQ(frame.GetClientRect(), (gdi::rect{0, 0, width, height}));
}

// A folder for the footage a test writes, beside its registry.
struct footage_fixture : app_fixture {
  footage_fixture() { std::filesystem::create_directories(folder()); }
  [[nodiscard]] std::string folder() const { return registry.path() + "/shots"; }
  [[nodiscard]] std::string file(const std::string& name) const { return folder() + "/" + name; }

  // `count` blank frames plate0001.bmp, plate0002.bmp... of the size, loaded as a new project.
  void load_plates(Tarnwick& app, int count, std::uint32_t width = 8, std::uint32_t height = 6) const {
    const img::image<img::bgra> image(width, height);
    for (int i = 1; i <= count; ++i) {
      std::string number = std::to_string(i);
      number.insert(0, 4 - number.size(), '0');
      write_bmp(file("plate" + number + ".bmp"), image, write_bmp32);
    }
    app.LoadSequence(file("plate0001.bmp"));
  }
};

// An element updated as a menu item is: update handlers leave its text alone where they give a
// panel's element a caption.
class menu_item final : public ui::CmdUI {
 public:
  using CmdUI::CmdUI;
  [[nodiscard]] bool IsMenuItem() const override { return true; }
};

// The colour at the view's centre once the Merger has handed its frame over and the view has
// painted it: red, green, blue.
inline std::array<int, 3> view_centre(TWView& view) {
  view.merger().WaitIdle();
  ui::test::Flush();
  view.Invalidate();
  ui::test::Flush();
  const gdi::surface shown = ui::test::Snapshot(view.id());
  const gdi::surface_pixel centre = shown.pixel(shown.width() / 2, shown.height() / 2);
  return {centre.r, centre.g, centre.b};
}

// The panel's button that sends the command.
inline MyFC::ToolButton& tool_button(const MyFC::ToolBar& bar, unsigned id) {
  for (const auto& b : bar.GetButtons())
    if (b->GetCommand() == id) return *b;
  throw std::out_of_range("no button " + std::to_string(id));
}

// A file dialog's answer: OK on the path.
inline ui::test::FileAnswer named(std::string path) {
  ui::test::FileAnswer answer;
  answer.name = std::move(path);
  return answer;
}

// An edit that changes nothing but the document's modified state.
class touch final : public Action {
 public:
  bool Do() override { return true; }
  void Undo() override {}
  std::string Name() override { return "Touch"; }
};

inline std::vector<std::string> error_boxes() {
  std::vector<std::string> texts;
  for (const ui::test::Prompt& p : ui::test::PromptHistory())
    if (p.icon == ui::BoxIcon::error) texts.push_back(p.text);
  return texts;
}

}  // namespace app_testing
