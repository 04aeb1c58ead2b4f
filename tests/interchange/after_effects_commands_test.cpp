// The application's After Effects commands, with tests/interchange/pipe_peer.py as the plug-in's
// server.
#include "interchange/after_effects_commands.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/exception.h"
#include "interchange/pipe_names.h"
#include "platform/win32/registry.h"
#include "tests/image/scratch_folder.h"
#include "tests/interchange/fake_application.h"
#include "tests/interchange/pipe_peer.h"
#include "tests/platform/win32/pipe_test_folder.h"
#include "tests/platform/win32/registry_folder.h"

namespace {

const char* const kSwitchText = "Switch to After Effects \xC2\xAE";

struct FakeItem final : CommandState {
  explicit FakeItem(bool menu = false) : menu(menu) {}
  void Enable(bool on) override { enabled = on; }
  void SetText(const std::string& value) override { text = value; }
  bool IsMenuItem() const override { return menu; }

  bool menu;
  std::optional<bool> enabled;
  std::optional<std::string> text;
};

void register_after_effects(const std::string& value) {
  win32::reg_key key = nullptr;
  ASSERT_EQ(win32::reg_create_key(win32::classes_root(), "AfterEffects.PlugIn\\DefaultIcon", &key), win32::reg_success);
  ASSERT_EQ(win32::reg_set_value(key, "", win32::reg_type::sz, value + std::string(1, '\0')), win32::reg_success);
  win32::reg_close_key(key);
}

template <class F>
std::string failure_text(F&& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing raised)";
}

class AfterEffectsCommandsTest : public PipeTestFolder {
 protected:
  void SetUp() override {
    PipeTestFolder::SetUp();
    folder_ = scratch_.path().string() + "/";
    for (const char* name : {"a.bmp", "b.bmp"}) std::ofstream(folder_ + name) << "frame";
  }

  std::string Footage(const char* type) {
    return "<Message type=\"" + std::string(type) + "\" abs=\"1\" path=\"" + folder_ +
           "\" Framerate=\"24\" StartFrame=\"3\"><Frame path=\"a.bmp\"/><Frame path=\"b.bmp\"/></Message>";
  }

  testing_support::scratch_folder scratch_;
  std::string folder_;
  test::registry_folder registry_;
  test::fake_application app_;
  AfterEffectsCommands commands_{app_};
};

TEST_F(AfterEffectsCommandsTest, StateHandlersFollowThePluginTheWindowAndThePath) {
  const std::string all = "<Message type=\"PossibleActions\" Underlay=\"1\" Overlay=\"1\" StillOverlay=\"1\" "
                          "Transformations=\"1\" Project=\"1\"/>";
  const struct {
    const char* case_name;
    std::optional<std::string> plugin;  // its PossibleActions reply; none when it does not serve
    bool window, path, capable;
    bool switch_on;
    const char* switch_text;
    bool import_project, import_overlay;
    const char* overlay_text;
    bool export_project, export_transformations;
  } cases[] = {
      {"nothing there", std::nullopt, false, false, true, false, "Launch After Effects", false, false,
       "Import Overlay", false, false},
      {"everything there", all, true, false, true, true, kSwitchText, true, true, "Import Still Overlay", true, true},
      {"a live footage", "<Message type=\"PossibleActions\" Overlay=\"1\"/>", false, true, true, true,
       "Launch After Effects", false, true, "Import Live Overlay", false, false},
      {"the application cannot", all, false, false, false, false, "Launch After Effects", false, false,
       "Import Still Overlay", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.case_name);
    test::registry_folder registry;
    if (c.path) register_after_effects("\"/opt/ae/AfterFX\",0");
    app_.after_effects_window = c.window;
    app_.can_load_underlay = app_.can_load_overlay = c.capable;
    app_.overlay_empty = app_.composition_empty = !c.capable;
    AfterEffectsCommands commands(app_);
    commands.pluginActions = {true, true, true, true, true};
    std::optional<test::peer_server> plugin;
    if (c.plugin) {
      plugin.emplace(kPluginPipe, std::vector<std::string>{*c.plugin});
      ASSERT_TRUE(plugin->ready());
    }
    FakeItem switch_item, import_project, import_overlay, export_project, export_button, export_menu(true);
    commands.OnUpdateSwitchToAfterEffects(switch_item);
    commands.OnUpdateAfterEffectsImportProject(import_project);
    commands.OnUpdateAfterEffectsImportOverlay(import_overlay);
    commands.OnUpdateAfterEffectsExportProject(export_project);
    commands.OnUpdateAfterEffectsExportTransformations(export_button);
    commands.OnUpdateAfterEffectsExportTransformations(export_menu);
    if (plugin) {
      EXPECT_EQ(plugin->finish(), "<Message type=\"PossibleActions\"/>\n");
    }

    EXPECT_EQ(switch_item.enabled, c.switch_on);
    EXPECT_EQ(switch_item.text, c.switch_text);
    EXPECT_EQ(import_project.enabled, c.import_project);
    EXPECT_EQ(import_project.text, std::nullopt);
    EXPECT_EQ(import_overlay.enabled, c.import_overlay);
    EXPECT_EQ(import_overlay.text, c.overlay_text);
    EXPECT_EQ(export_project.enabled, c.export_project);
    EXPECT_EQ(export_button.enabled, c.export_transformations);
    EXPECT_EQ(export_button.text, "Export Transformations");
    EXPECT_EQ(export_menu.text, std::nullopt);
    if (!c.plugin) {
      EXPECT_FALSE(commands.pluginActions.Underlay || commands.pluginActions.Overlay ||
                   commands.pluginActions.StillOverlay || commands.pluginActions.Transformations ||
                   commands.pluginActions.Project);
    }
  }
}

TEST_F(AfterEffectsCommandsTest, AFailedRefreshKeepsTheLastFlags) {
  commands_.pluginActions = {false, true, true, false, false};
  const struct {
    std::string reply;
    std::string text;
  } cases[] = {
      {"<Message type=\"Error\" what=\"unknown error\"/>", "unknown error"},
      {"<Message type=\"Overlay\" Underlay=\"1\"/>", "BadMessage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    test::peer_server plugin(kPluginPipe, {c.reply});
    ASSERT_TRUE(plugin.ready());
    FakeItem item;
    EXPECT_EQ(failure_text([&] { commands_.OnUpdateSwitchToAfterEffects(item); }), c.text);
    EXPECT_FALSE(commands_.pluginActions.Underlay);
    EXPECT_TRUE(commands_.pluginActions.Overlay);
    EXPECT_TRUE(commands_.pluginActions.StillOverlay);
  }
}

TEST_F(AfterEffectsCommandsTest, ImportsLoadTheReplyBeforeTheyReturn) {
  const struct {
    void (AfterEffectsCommands::*command)();
    const char* type;
    const char* kind;
  } cases[] = {
      {&AfterEffectsCommands::OnAfterEffectsImportProject, "Underlay", "underlay"},
      {&AfterEffectsCommands::OnAfterEffectsImportOverlay, "Overlay", "overlay"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    app_.loaded.clear();
    test::peer_server plugin(kPluginPipe, {Footage(c.type)});
    ASSERT_TRUE(plugin.ready());
    (commands_.*c.command)();
    ASSERT_EQ(app_.loaded.size(), 1u);
    EXPECT_EQ(app_.loaded[0].kind, c.kind);
    EXPECT_EQ(app_.loaded[0].files, (std::vector<std::string>{folder_ + "a.bmp", folder_ + "b.bmp"}));
    if (std::string(c.kind) == "underlay") {
      EXPECT_EQ(app_.loaded[0].frame_rate, 24u);
      EXPECT_EQ(app_.loaded[0].start_frame, 3);
    }
    EXPECT_TRUE(app_.operations.empty());
    EXPECT_EQ(plugin.finish(), "<Message type=\"" + std::string(c.type) + "\"/>\n");
  }
}

TEST_F(AfterEffectsCommandsTest, AnUnexpectedReplyKeepsTheOperationForTheReport) {
  const struct {
    std::string reply;
    std::string text;
  } cases[] = {
      {Footage("Underlay"), "BadMessage"},
      {"<Message type=\"Error\" what=\"there is no active item\"/>", "there is no active item"},
      {"", "BadMessage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    app_.operations.clear();
    test::peer_server plugin(kPluginPipe, {c.reply});
    ASSERT_TRUE(plugin.ready());
    EXPECT_EQ(failure_text([&] { commands_.OnAfterEffectsImportOverlay(); }), c.text);
    EXPECT_EQ(app_.operations, std::vector<std::string>{"requesting AE for overlay"});
    EXPECT_TRUE(app_.loaded.empty());
  }
}

TEST_F(AfterEffectsCommandsTest, ExportsSendTheBuiltMessageAndRaiseAfterEffectsOnSuccess) {
  app_.after_effects_window = true;
  {
    test::peer_server plugin(kPluginPipe, {"<Message type=\"Error\" what=\"there is no active layer\"/>"});
    ASSERT_TRUE(plugin.ready());
    EXPECT_EQ(failure_text([&] { commands_.OnAfterEffectsExportTransformations(); }), "there is no active layer");
    EXPECT_EQ(plugin.finish(), "<Message type=\"Transformations\"/>\n");
    EXPECT_TRUE(app_.raised.empty());
  }
  {
    test::peer_server plugin(kPluginPipe, {""});
    ASSERT_TRUE(plugin.ready());
    commands_.OnAfterEffectsExportProject();
    EXPECT_EQ(plugin.finish(), "<Message type=\"Project\"/>\n");
    EXPECT_EQ(app_.raised, std::vector<std::string>{"Adobe After Effects"});
  }
  // Nothing to send: no exchange, although no plug-in serves.
  app_.overlay_empty = app_.composition_empty = true;
  commands_.OnAfterEffectsExportTransformations();
  commands_.OnAfterEffectsExportProject();
  EXPECT_EQ(app_.built, 2);
}

TEST_F(AfterEffectsCommandsTest, SwitchRaisesTheWindowOrStartsTheRegisteredCommandLine) {
  app_.after_effects_window = true;
  commands_.OnSwitchToAfterEffects();
  EXPECT_EQ(app_.raised, std::vector<std::string>{"Adobe After Effects"});

  app_.after_effects_window = false;
  EXPECT_EQ(failure_text([&] { commands_.OnSwitchToAfterEffects(); }),
            Win32Error("CreateProcess(AE)", ENOENT).what());

  // The child writes into a FIFO, so reading it waits for the child and nothing else.
  const std::string out = folder_ + "arguments";
  ASSERT_EQ(::mkfifo(out.c_str(), 0600), 0);
  const std::string made = folder_ + "made-by-a-shell";
  register_after_effects("\"/usr/bin/python3\" \"" TW_WRITE_ARGUMENTS_SCRIPT "\" \"" + out +
                         "\" \"two words\" \\\"quoted\\\" ; $(touch " + made + ") *,0");
  AfterEffectsCommands commands(app_);
  commands.OnSwitchToAfterEffects();
  std::ifstream written(out, std::ios::binary);
  std::ostringstream text;
  text << written.rdbuf();
  const std::string arguments = text.str().substr(text.str().find('\n') + 1);
  std::string expected;
  for (const std::string& argument : std::vector<std::string>{"two words", "\"quoted\"", ";", "$(touch", made + ")", "*"}) {
    expected += (expected.empty() ? "" : std::string(1, '\0')) + argument;
  }
  EXPECT_EQ(arguments, expected);
  EXPECT_FALSE(std::filesystem::exists(made));
}

TEST(AfterEffectsPathTest, TheCommandLineEndsBeforeTheLastComma) {
  const struct {
    const char* value;
    const char* command_line;
  } cases[] = {
      {"\"C:\\Program Files\\AE\\AfterFX.exe\",0", "\"C:\\Program Files\\AE\\AfterFX.exe\""},
      {"/opt/ae/afterfx -a,b,1", "/opt/ae/afterfx -a,b"},
      {"/opt/ae/afterfx", "/opt/ae/afterfx"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(command_line_from_default_icon(c.value), c.command_line);
  }
}

TEST(AfterEffectsPathTest, ReadAgainUntilFoundThenKept) {
  test::registry_folder registry;
  AfterEffectsPath path;
  EXPECT_EQ(path.get(), "");
  register_after_effects("/opt/ae/afterfx");
  EXPECT_EQ(path.get(), "/opt/ae/afterfx");
  register_after_effects("/opt/other/afterfx,0");
  EXPECT_EQ(path.get(), "/opt/ae/afterfx");
}

}  // namespace
