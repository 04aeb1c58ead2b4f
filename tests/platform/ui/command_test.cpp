#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/frame_window.h"
#include "tests/platform/ui/harness/test.h"
#include "platform/ui/view.h"

namespace {

using ui::CommandOutcome;
using ui::CommandSource;

// A frame with a view and a tool, each of which handles one command of its own, and the
// command 100 that all four handle, so that the first one on the route shows in the log.
struct routed_frame {
  struct tool_target final : ui::CommandTarget {
    tool_target() : CommandTarget(ui::TargetKind::tool) {}
  };
  struct tool_view final : ui::View {
    tool_target* tool = nullptr;
    CommandTarget* GetCommandTool() override { return tool; }
  };

  ui::Application app;
  ui::FrameWindow frame;
  tool_view view;
  tool_target tool;

  routed_frame() {
    EXPECT_TRUE(frame.Create(nullptr, {0, 0, 200, 100}));
    EXPECT_TRUE(view.Create(&frame, {0, 0, 200, 100}));
    frame.SetActiveView(&view);
    view.tool = &tool;
    for (ui::CommandTarget* t : {static_cast<ui::CommandTarget*>(&tool), static_cast<ui::CommandTarget*>(&view),
                                 static_cast<ui::CommandTarget*>(&frame), static_cast<ui::CommandTarget*>(&app)})
      t->commands().On(100, [] {});
    tool.commands().On(101, [] {});
    view.commands().On(102, [] {});
    frame.commands().On(103, [] {});
    app.commands().On(104, [] {});
  }
};

TEST(CommandRouting, ToolThenViewThenFrameThenApplication) {
  routed_frame f;
  for (unsigned id : {100u, 101u, 102u, 103u, 104u, 105u}) f.frame.SendMessage(ui::WM_COMMAND, id);
  const auto& log = ui::test::CommandLog();
  ASSERT_EQ(log.size(), 6u);
  const CommandOutcome expected[] = {CommandOutcome::run_by_tool,  CommandOutcome::run_by_tool,
                                     CommandOutcome::run_by_view,  CommandOutcome::run_by_frame,
                                     CommandOutcome::run_by_application, CommandOutcome::unhandled};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(log[i].outcome, expected[i]) << log[i].id;
    EXPECT_EQ(log[i].window, f.frame.id());
  }
  f.view.tool = nullptr;
  f.frame.SendMessage(ui::WM_COMMAND, 100);
  EXPECT_EQ(ui::test::CommandLog().back().outcome, CommandOutcome::run_by_view);
  // A view that goes leaves the route.
  f.view.DestroyWindow();
  EXPECT_EQ(f.frame.GetActiveView(), nullptr);
  f.frame.SendMessage(ui::WM_COMMAND, 100);
  EXPECT_EQ(ui::test::CommandLog().back().outcome, CommandOutcome::run_by_frame);
}

TEST(CommandRouting, ADisabledCommandIsRefusedFromEverySource) {
  routed_frame f;
  int runs = 0;
  bool enabled = false;
  f.app.commands().On(200, [&] { ++runs; });
  f.app.commands().OnUpdate(200, [&](ui::CmdUI& ui) { ui.Enable(enabled); });
  f.frame.SendMessage(ui::WM_COMMAND, ui::command_wparam(200, CommandSource::menu));
  f.frame.SendMessage(ui::WM_COMMAND, ui::command_wparam(200, CommandSource::accelerator));
  f.frame.SendMessage(ui::WM_COMMAND, ui::command_wparam(200, CommandSource::tool_button));
  ASSERT_TRUE(ui::PostCommand(f.frame.id(), 200));
  ui::test::Flush();
  EXPECT_EQ(runs, 0);
  const auto& log = ui::test::CommandLog();
  ASSERT_EQ(log.size(), 4u);
  const CommandSource sources[] = {CommandSource::menu, CommandSource::accelerator, CommandSource::tool_button,
                                   CommandSource::posted};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(log[i].outcome, CommandOutcome::refused);
    EXPECT_EQ(log[i].source, sources[i]);
  }
  enabled = true;
  ASSERT_TRUE(ui::PostCommand(f.frame.id(), 200));
  ui::test::Flush();
  EXPECT_EQ(runs, 1);
}

TEST(CommandUpdate, WithoutAnUpdateHandlerAnElementIsEnabledExactlyWhenTheCommandHasAHandler) {
  routed_frame f;
  EXPECT_TRUE(ui::QueryCommand(f.frame, 101).enabled);   // the tool's
  EXPECT_TRUE(ui::QueryCommand(f.frame, 104).enabled);   // the application's
  EXPECT_FALSE(ui::QueryCommand(f.frame, 32885).enabled);
  EXPECT_TRUE(ui::QueryCommand(f.frame, ui::ID_APP_EXIT).enabled);  // the application's own
  f.frame.commands().OnUpdate(32885, [](ui::CmdUI& ui) { ui.SetCheck(); });  // touches no enabling
  EXPECT_FALSE(ui::QueryCommand(f.frame, 32885).enabled);
  EXPECT_EQ(ui::QueryCommand(f.frame, 32885).check, 1);
}

TEST(CommandUpdate, IsMenuItemOnlyForMenuItems) {
  routed_frame f;
  std::vector<bool> seen;
  f.app.commands().OnUpdate(300, [&](ui::CmdUI& ui) {
    seen.push_back(ui.IsMenuItem());
    ui.SetText(ui.IsMenuItem() ? "menu" : "button");
  });
  auto menu = std::make_shared<ui::Menu>();
  auto popup = std::make_shared<ui::Menu>();
  popup->AppendMenu(ui::MF_STRING, 300, "Item");
  menu->AppendPopup("&Top", popup);
  f.frame.SetMenu(menu);
  f.frame.UpdateMenuPopup(*popup);
  EXPECT_EQ(ui::QueryCommand(f.frame, 300).text, "button");
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_EQ(popup->GetMenuString(0), "menu");
}

}  // namespace
