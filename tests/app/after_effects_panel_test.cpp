// The right bar's After Effects panel in the started application: its layout, the buttons'
// states and tool tips from the commands' update handlers, and a click sending its command.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "app/after_effects_panel.h"
#include "app/command_ids.h"
#include "app/main_frame.h"
#include "interchange/pipe_names.h"
#include "platform/ui/desktop.h"
#include "platform/ui/sys_color.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/app_runner.h"
#include "tests/interchange/pipe_peer.h"

namespace {

using namespace app_testing;

using AfterEffectsPanel = app_fixture;

TEST_F(AfterEffectsPanel, ThreeLargeButtonsWithAGapCentredBelowTheCaptionAtTheTopOfTheRightBar) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    MainFrame& frame = *running.GetMainFrame();
    AfterFXPanel& panel = frame.after_effects_panel();
    EXPECT_EQ(panel.GetTitle(), "After Effects \u00ae");
    EXPECT_EQ(frame.right_bar().panels().front(), &panel);
    const std::vector<std::unique_ptr<MyFC::ToolButton>>& buttons = panel.tool_bar().GetButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->GetCommand(), ID_SWITCH_TO_AE);
    EXPECT_EQ(buttons[1]->GetCommand(), ID_AE_IMPORT_OVERLAY);
    EXPECT_EQ(buttons[2]->GetCommand(), ID_AE_EXPORT_TRANSFORMATIONS);
    // 29 × 26 buttons; the separator is a 6-pixel gap after the first.
    EXPECT_EQ(buttons[0]->GetBounds(), (gdi::rect{0, 0, 29, 26}));
    EXPECT_EQ(buttons[1]->GetBounds(), (gdi::rect{35, 0, 64, 26}));
    EXPECT_EQ(buttons[2]->GetBounds(), (gdi::rect{64, 0, 93, 26}));
    EXPECT_EQ(panel.GetDefaultSize(), (gdi::size{109, 42}));
    // Its natural height at the top of the bar, the tool bar centred in the 256 × 42 below the caption.
    ASSERT_EQ(frame.GetRightBarSize(), 256);
    EXPECT_EQ(panel.GetBounds(), (gdi::rect{0, 0, 256, 54}));
    EXPECT_EQ(panel.tool_bar().GetBounds(), (gdi::rect{81, 20, 174, 46}));
    EXPECT_GE(frame.right_bar().GetMinSize().cx, 109) << "the tool bar and its margins";

    // Each button paints its glyph; the gap between the first two shows the panel's face.
    frame.Invalidate();
    ui::test::Flush();
    const gdi::surface shown = ui::test::Snapshot(frame.id());
    const gdi::point bar = panel.tool_bar().GetOrigin();
    const gdi::colorref face = ui::GetSysColor(ui::COLOR_BTNFACE);
    const auto colours_in = [&](int left, int right) {
      std::set<gdi::colorref> found;
      for (int y = bar.y; y < bar.y + 26; ++y)
        for (int x = bar.x + left; x < bar.x + right; ++x) {
          const gdi::surface_pixel p = shown.pixel(x, y);
          found.insert(gdi::RGB(p.r, p.g, p.b));
        }
      return found;
    };
    EXPECT_EQ(colours_in(29, 35), std::set<gdi::colorref>{face});
    for (const auto& b : buttons) {
      SCOPED_TRACE(b->GetCommand());
      EXPECT_GT(colours_in(b->GetBounds().left, b->GetBounds().right).size(), 2u) << "face and edges only";
    }
  });
}

// The switch button's update asks the plug-in, here the peer, what it can do; the import
// button's text follows that answer and the button shows it as its tool tip.
TEST_F(AfterEffectsPanel, TheButtonsTipsAndStatesFollowTheUpdateHandlers) {
  const struct {
    const char* name;
    std::optional<std::string> plugin;  // its PossibleActions reply; none when it does not serve
    const char* import_tip;
  } cases[] = {
      {"no plug-in", std::nullopt, "Import Overlay"},
      {"a still", "<Message type=\"PossibleActions\" Overlay=\"1\" StillOverlay=\"1\"/>", "Import Still Overlay"},
      {"live footage", "<Message type=\"PossibleActions\" Overlay=\"1\"/>", "Import Live Overlay"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tarnwick app(cache);
    run_app(app, {}, [&](Tarnwick& running) {
      MainFrame& frame = *running.GetMainFrame();
      AfterFXPanel& panel = frame.after_effects_panel();
      std::optional<test::peer_server> plugin;
      if (c.plugin) {
        plugin.emplace(kPluginPipe, std::vector<std::string>{*c.plugin});
        ASSERT_TRUE(plugin->ready());
      }
      frame.SendMessage(ui::WM_IDLEUPDATECMDUI);
      if (plugin) {
        EXPECT_EQ(plugin->finish(), "<Message type=\"PossibleActions\"/>\n");
      }
      EXPECT_EQ(tool_button(panel.tool_bar(), ID_AE_IMPORT_OVERLAY).GetToolTipText(), c.import_tip);
      EXPECT_EQ(tool_button(panel.tool_bar(), ID_SWITCH_TO_AE).GetToolTipText(), "Launch After Effects");
      EXPECT_FALSE(tool_button(panel.tool_bar(), ID_SWITCH_TO_AE).IsEnabled()) << "no After Effects window or path";
      EXPECT_EQ(tool_button(panel.tool_bar(), ID_AE_EXPORT_TRANSFORMATIONS).GetToolTipText(), "Export Transformations");
      EXPECT_FALSE(tool_button(panel.tool_bar(), ID_AE_EXPORT_TRANSFORMATIONS).IsEnabled()) << "no overlay";
      // Without a composition there is nothing to import the overlay into.
      EXPECT_FALSE(tool_button(panel.tool_bar(), ID_AE_IMPORT_OVERLAY).IsEnabled());
    });
  }
}

// The After Effects menu opened through Qt: each item highlighted in turn shows its prompt in
// the status bar, and the menu shows its own texts where the update handlers leave them alone.
TEST_F(AfterEffectsPanel, TheMenuShowsEachCommandsTextAndItsPromptInTheStatusBar) {
  const struct {
    unsigned id;
    const char* text;  // after the update handlers: no After Effects and no plug-in here
    const char* prompt;
  } items[] = {
      {ID_SWITCH_TO_AE, "Launch After Effects",
       "Changes the focus on Adobe(R) After Effects(R) application, launches it if required"},
      {ID_AE_IMPORT_PROJECT, "Import Project",
       "Transfers active footage as underlay from AE into Tarnwick"},
      {ID_AE_IMPORT_OVERLAY, "Import Overlay",
       "Transfers active footage as live or still overlay from AE into Tarnwick"},
      {ID_AE_EXPORT_PROJECT, "Export Project",
       "Transfers open in Tarnwick project as a new composition in AE"},
      {ID_AE_EXPORT_TRANSFORMATIONS, "Export Transformations",
       "Performs export of motions from Tarnwick into current composition's layer in AE"},
  };
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    MainFrame& frame = *running.GetMainFrame();
    ui::test::OpenedMenus menu(frame.id(), {"After Effects"});
    ASSERT_EQ(menu.depth(), 1u);
    ui::test::Flush();
    const std::vector<ui::test::ShownMenuItem> shown = menu.Items();
    ASSERT_EQ(shown.size(), std::size(items));
    for (std::size_t i = 0; i < shown.size(); ++i) {
      SCOPED_TRACE(items[i].id);
      EXPECT_EQ(shown[i].command, items[i].id);
      EXPECT_EQ(shown[i].text, items[i].text);
      EXPECT_FALSE(shown[i].enabled) << "greyed items show their prompts too";
      menu.Hover(shown[i].text);
      ui::test::Flush();
      EXPECT_EQ(frame.status_bar().GetPaneText(0), items[i].prompt);
    }
    menu.Close();
    ui::test::Flush();
    EXPECT_EQ(frame.status_bar().GetPaneText(0), "Ready");
  });
}

TEST_F(AfterEffectsPanel, ClickingTheSwitchButtonRaisesTheAfterEffectsWindow) {
  ui::test::SetOtherWindows({"Mail", "Adobe After Effects"});
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    MainFrame& frame = *running.GetMainFrame();
    MyFC::ToolButton& switch_button = tool_button(frame.after_effects_panel().tool_bar(), ID_SWITCH_TO_AE);
    frame.SendMessage(ui::WM_IDLEUPDATECMDUI);
    ASSERT_TRUE(switch_button.IsEnabled());
    EXPECT_EQ(switch_button.GetToolTipText(), "Switch to After Effects \u00ae");
    const gdi::point at = switch_button.GetOrigin();
    ui::test::Click(frame.id(), {at.x + 10, at.y + 10});
    ui::test::Flush();
    // The other processes' windows lie below the program's own, the raised one now first.
    std::vector<std::string> others;
    for (const ui::TopLevelWindow& w : ui::EnumTopLevelWindows())
      if (w.own == 0) others.push_back(w.title);
    EXPECT_EQ(others, (std::vector<std::string>{"Adobe After Effects", "Mail"}));
  });
  ui::test::SetOtherWindows({});
}

}  // namespace
