// The update-menu hook: which commands are enabled and what commands 1 and 3 are called, from
// the host's selection, the desktop, the registered launch path and the application's flags.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "tests/aeplugin/fake_app.h"
#include "tests/aeplugin/plugin_fixture.h"

namespace {

enum class Footage { none, one, two, avi };
enum class ActiveLayer { none, av, light };

struct MenuCase {
  const char* name;
  Footage footage;
  ActiveLayer layer;
  bool project;
  bool app_window;
  bool launch_path;
  std::optional<PossibleActions> app;  // none: no application serves its pipe
  std::array<bool, 6> enabled;
  const char* command1;
  const char* command3;
};

PossibleActions flags(bool underlay, bool overlay, bool transformations, bool project) {
  PossibleActions f;
  f.Underlay = underlay;
  f.Overlay = overlay;
  f.Transformations = transformations;
  f.Project = project;
  return f;
}

class MenuUpdate : public PluginFixture {
 protected:
  void Arrange(const MenuCase& c) {
    using namespace aehost::sim;
    Item* root = host->NewProject();
    if (!c.project) host->CloseProjects();
    const std::vector<std::vector<std::string>> files{
        {}, {root_ + "/logo.png"}, {root_ + "/shot_0001.tga", root_ + "/shot_0002.tga"}, {root_ + "/clip.AVI"}};
    if (c.footage != Footage::none)
      host->SetActiveItem(host->AddFootage(root, "footage", files[static_cast<std::size_t>(c.footage)]));
    if (c.layer != ActiveLayer::none) {
      Item* comp = host->AddComp(root, "comp", 64, 48, {25, 1}, {100, 25});
      Item* nested = host->AddComp(root, "nested", 64, 48, {25, 1}, {100, 25});
      host->SetActiveLayer(host->AddLayer(comp, nested, c.layer == ActiveLayer::av ? aehost::kLayerAV : aehost::kLayerLight));
    }
    host->desktop.push_back(host->AddWindow("Notes"));
    if (c.app_window) host->desktop.push_back(host->AddWindow("shot.twp - Tarnwick"));
    if (c.launch_path) RegisterLaunchPath("/opt/tarnwick/TarnwickApp");
  }
};

TEST_F(MenuUpdate, EnablesAndNamesTheCommandsFromBothSidesFlags) {
  const PossibleActions all = flags(true, true, true, true);
  const MenuCase cases[] = {
      {"nothing anywhere", Footage::none, ActiveLayer::none, false, false, false, std::nullopt,
       {false, false, false, false, false, false}, "Launch Tarnwick", "Upload as Overlay to Tarnwick"},
      {"AV layer only: command 5 alone", Footage::none, ActiveLayer::av, false, false, false, std::nullopt,
       {false, false, false, false, true, false}, "Launch Tarnwick", "Upload as Overlay to Tarnwick"},
      {"light layer", Footage::none, ActiveLayer::light, true, false, false, std::nullopt,
       {false, false, false, false, false, false}, "Launch Tarnwick", "Upload as Overlay to Tarnwick"},
      {"launch path known", Footage::none, ActiveLayer::none, false, false, true, std::nullopt,
       {true, false, false, false, false, false}, "Launch Tarnwick", "Upload as Overlay to Tarnwick"},
      {"running, no footage", Footage::none, ActiveLayer::none, true, true, false, all,
       {true, false, false, false, false, true}, "Switch to Tarnwick", "Upload as Overlay to Tarnwick"},
      {"one file: still overlay", Footage::one, ActiveLayer::none, true, true, false, all,
       {true, false, true, false, false, true}, "Switch to Tarnwick", "Upload as Still Overlay to Tarnwick"},
      {"two files: live overlay and underlay", Footage::two, ActiveLayer::av, true, true, false, all,
       {true, true, true, true, true, true}, "Switch to Tarnwick", "Upload as Live Overlay to Tarnwick"},
      {"an AVI counts as no footage", Footage::avi, ActiveLayer::none, true, true, false, all,
       {true, false, false, false, false, true}, "Switch to Tarnwick", "Upload as Overlay to Tarnwick"},
      {"the application refuses all", Footage::two, ActiveLayer::av, true, true, false, flags(false, false, false, false),
       {true, false, false, false, true, false}, "Switch to Tarnwick", "Upload as Overlay to Tarnwick"},
      {"the application takes an overlay only", Footage::two, ActiveLayer::none, true, true, false,
       flags(false, true, false, false), {true, false, true, false, false, false}, "Switch to Tarnwick",
       "Upload as Live Overlay to Tarnwick"},
      {"flags without a window", Footage::one, ActiveLayer::av, true, false, false, all,
       {false, false, true, true, true, true}, "Launch Tarnwick", "Upload as Still Overlay to Tarnwick"},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reload();
    Arrange(c);
    std::optional<FakeApp> app;
    if (c.app) app.emplace(FakeApp::Flags(*c.app));
    for (int opening = 1; opening <= 2; ++opening) {
      host->call_log.clear();
      ASSERT_EQ(host->UpdateMenus(), aehost::kNoError);
      if (app) {
        EXPECT_EQ(app->requests(), opening);
      }
    }
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(Menu(n).enabled, c.enabled[static_cast<std::size_t>(n - 1)]) << n;
    EXPECT_EQ(Menu(1).name, c.command1);
    EXPECT_EQ(Menu(3).name, c.command3);
    EXPECT_EQ(std::count(host->call_log.begin(), host->call_log.end(), "SetMenuCommandName"), 2);
    EXPECT_EQ(Menu(2).name, "Upload as Underlay to Tarnwick");
    EXPECT_EQ(Menu(6).name, "Import Project from Tarnwick");
    EXPECT_TRUE(host->reports.empty());
  }
}

}  // namespace
