#pragma once
// What the tests of the started application share: a registry and a cache of their own, menu
// commands run and updated as the menu runs them, and the error boxes the run showed.
#include <gtest/gtest.h>

#include <filesystem>
#include <array>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "compositor/image_cache.h"
#include "platform/ui/command.h"
#include "platform/ui/prompter.h"
#include "platform/ui/test.h"
#include "tests/app/registry_folder.h"
#include "tests/app/running_app.h"

namespace app_testing {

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

// A folder for the footage a test writes, beside its registry.
struct footage_fixture : app_fixture {
  footage_fixture() { std::filesystem::create_directories(folder()); }
  [[nodiscard]] std::string folder() const { return registry.path() + "/shots"; }
  [[nodiscard]] std::string file(const std::string& name) const { return folder() + "/" + name; }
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

inline std::vector<std::string> error_boxes() {
  std::vector<std::string> texts;
  for (const ui::test::Prompt& p : ui::test::PromptHistory())
    if (p.icon == ui::BoxIcon::error) texts.push_back(p.text);
  return texts;
}

}  // namespace app_testing
