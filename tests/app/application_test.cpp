// The application started as main() starts it, on the window layer's test harness.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/app_services.h"
#include "app/command_ids.h"
#include "app/shell_associations.h"
#include "app/main_frame.h"
#include "app/tarnwick.h"
#include "compositor/image_cache.h"
#include "model/action.h"
#include "model/composition_document.h"
#include "model/hint_language.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/prompter.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/app_runner.h"
#include "tests/app/registry_folder.h"

namespace {

using namespace app_testing;

// Each test process serves its pipe in a folder of its own, so that tests running side by side
// never reach each other's server.
class own_runtime_folder : public testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-app-runtime-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

 private:
  std::string folder_;
};
testing::Environment* const runtime_folder = testing::AddGlobalTestEnvironment(new own_runtime_folder);

using CommandLineStart = app_fixture;

TEST_F(CommandLineStart, SwitchesEndBeforeAnyWindowAndOnlyTheLastExistingPathIsPosted) {
  const std::string folder = registry.path();
  for (const char* name : {"a.twp", "b.twp"}) std::ofstream(folder + "/" + name) << "<Tarnwick/>";
  const std::string user_hive = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Ombrecht\\Tarnwick\\Preferences]\n"
                                "\"RenderingFormat\"=\"PNG\"\n\n";
  const struct {
    std::vector<std::string> arguments;
    bool starts;
    const char* twp_owner;  // ".twp"'s default value afterwards
    bool posted;            // the last existing path was opened, which fails for these files
  } cases[] = {
      {{"/reg"}, false, "Tarnwick.twp.1",false},
      {{"-reg"}, false, "Tarnwick.twp.1",false},
      {{"-unreg", "-reg"}, false, "",false},
      {{"-Reg"}, true, "Tarnwick.twp.1",false},
      {{"Reg"}, true, "Tarnwick.twp.1",false},
      {{folder + "/a.twp", folder + "/b.twp"}, true, "Tarnwick.twp.1", true},
      {{folder + "/b.twp", folder + "/missing.twp"}, true, "Tarnwick.twp.1",false},
      {{"/data/x.twp"}, true, "Tarnwick.twp.1",false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::PrintToString(k.arguments));
    registry_folder::write(win32::current_user(), user_hive);
    registry_folder::write(win32::classes_root(), "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\.twp]\n@=\"Tarnwick.twp.1\"\n\n");
    ui::test::Reset();
    if (k.posted) ui::test::ExpectPrompt(ui::test::TextContains("Error while opening project:\n"), ui::IDOK);
    bool ran = false;
    Tarnwick app(cache);
    EXPECT_EQ(run_app(app, k.arguments, [&](Tarnwick&) { ran = true; }), 0);
    EXPECT_EQ(ran, k.starts);
    EXPECT_EQ(ShellAssociations().GetExtensionProgID(".twp"), k.twp_owner);
    if (!k.starts) {
      EXPECT_EQ(registry_folder::text(win32::current_user()), user_hive);
    }
    EXPECT_TRUE(ui::test::AllPromptsCame());
    EXPECT_EQ(error_boxes().size(), k.posted ? 1u : 0u);
  }
}

TEST_F(CommandLineStart, AMachineHiveThatCannotBeWrittenRegistersNothingAndTheProgramStarts) {
  std::filesystem::create_symlink(registry.path() + "/missing/hive.reg", win32::hive_file_path(win32::local_machine()));
  bool ran = false;
  Tarnwick app(cache);
  EXPECT_EQ(run_app(app, {}, [&](Tarnwick&) { ran = true; }), 0);
  EXPECT_TRUE(ran);
  EXPECT_EQ(registry_folder::text(win32::classes_root()), "");
  EXPECT_TRUE(error_boxes().empty());
}

using Errors = app_fixture;

class throwing_message : public TWMessage {
 public:
  void Execute() override { throw std::runtime_error("posted"); }
};

class recorded_message : public TWMessage {
 public:
  explicit recorded_message(bool& ran) : ran_(ran) {}
  void Execute() override { ran_ = true; }

 private:
  bool& ran_;
};

TEST_F(Errors, EachEscapeGivesOneBoxNamingTheOperationAndTheNextMessageRuns) {
  ui::test::ExpectPrompt(ui::test::TextContains("Error while"), ui::IDOK);
  ui::test::ExpectPrompt(ui::test::TextContains("Error while"), ui::IDOK);
  ui::test::ExpectPrompt(ui::test::TextContains("Error while"), ui::IDOK);
  Tarnwick app(cache);
  bool after_command = false, after_post = false, after_modal = false;
  app.commands().On(40000, [&] {
    app.operations().Push("opening project");
    app.operations().Push("opening project");
    throw std::runtime_error("command");
  });
  run_app(app, {}, [&](Tarnwick& running) {
    MainFrame& frame = *running.GetMainFrame();
    frame.PostMessage(ui::WM_COMMAND, ui::command_wparam(40000, ui::CommandSource::menu));
    ui::PostTask(frame.id(), [&] { after_command = true; });
    ui::test::Flush();
    PostToMainWindow(new throwing_message);
    PostToMainWindow(new recorded_message(after_post));
    ui::test::Flush();
    // Inside a modal loop, which goes on until it is ended.
    ui::Window modal;
    ASSERT_TRUE(modal.Create(nullptr, {0, 0, 50, 50}));
    ui::PostTask(modal.id(), [] { throw std::runtime_error("modal"); });
    ui::PostTask(modal.id(), [&] {
      after_modal = true;
      ui::EndModalLoop(modal, 1);
    });
    EXPECT_EQ(ui::RunModalLoop(modal), 1);
    modal.DestroyWindow();
  });
  EXPECT_EQ(error_boxes(), (std::vector<std::string>{"Error while opening project:\ncommand.",
                                                      "Error while performing general operation:\nposted.",
                                                      "Error while performing general operation:\nmodal."}));
  EXPECT_TRUE(after_command);
  EXPECT_TRUE(after_post);
  EXPECT_TRUE(after_modal);
  EXPECT_TRUE(app.operations().names().empty());
}

TEST_F(Errors, AnExceptionOfAnotherKindIsReportedWithItsFaultReportAndNoPeriod) {
  ui::test::ExpectPrompt(ui::test::TextContains("Error while"), ui::IDOK);
  Tarnwick app(cache);
  bool after = false;
  app.commands().On(40001, [] { throw 42; });
  run_app(app, {}, [&](Tarnwick& running) {
    MainFrame& frame = *running.GetMainFrame();
    frame.PostMessage(ui::WM_COMMAND, ui::command_wparam(40001, ui::CommandSource::menu));
    ui::PostTask(frame.id(), [&] { after = true; });
    ui::test::Flush();
  });
  const std::vector<std::string> boxes = error_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  const std::string header = "Error while performing general operation:\n";
  EXPECT_EQ(boxes[0].substr(0, header.size()), header);
  EXPECT_GT(boxes[0].size(), header.size());
  EXPECT_EQ(boxes[0].back(), '\n');
  EXPECT_TRUE(after);
}

// The name comes from the program's own strings, not from the name of its executable.
TEST_F(Errors, BoxesAreCaptionedWithTheProgramsName) {
  ui::SetAppName({});
  ui::test::ExpectPrompt(ui::test::TextContains("Error while"), ui::IDOK);
  Tarnwick app(cache);
  app.commands().On(40002, [] { throw std::runtime_error("command"); });
  run_app(app, {}, [&](Tarnwick& running) { command(running, 40002); });
  ASSERT_EQ(ui::test::PromptHistory().size(), 1u);
  EXPECT_EQ(ui::test::PromptHistory().front().caption, "Tarnwick");
}

using PreferencesStart = app_fixture;

TEST_F(PreferencesStart, AnEmptyRegistryStartsWithTheDefaultsAndWritesThemBack) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    EXPECT_EQ(running.GetRenderingFormatMenu()->GetMenuState(0) & ui::MF_CHECKED, 0u);
    EXPECT_TRUE(ui::QueryCommand(running, ID_CACHE_50).radio);
    EXPECT_FALSE(ui::QueryCommand(running, ID_CACHE_25).radio);
    EXPECT_TRUE(ui::QueryCommand(running, ID_HINTS_ENGLISH).radio);
    EXPECT_EQ(cache.budget(), static_cast<std::int64_t>(memory / 2));
  });
  const Profile profile("Ombrecht", "Tarnwick");
  EXPECT_EQ(profile.GetInt("Preferences", "CacheMemoryQuota", 0), 500u);
  EXPECT_EQ(profile.GetString("Preferences", "RenderingFormat", ""), "tga");
  EXPECT_EQ(profile.GetInt("Preferences", "OverlayAlignment", 0), 1u);
  EXPECT_EQ(profile.GetInt("Preferences", "Property Hint Language", 9), 0u);
}

TEST_F(PreferencesStart, StoredValuesAreCorrectedAndTheCommandsChangeWhatIsWrittenBack) {
  registry_folder::write(win32::current_user(),
                         "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Ombrecht\\Tarnwick\\Preferences]\n"
                         "\"CacheMemoryQuota\"=dword:0000014d\n\"RenderingFormat\"=\"PNG\"\n"
                         "\"RenderingField\"=dword:00000007\n\n");
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    EXPECT_EQ(running.GetRenderingFormatMenu()->GetMenuState(0) & ui::MF_CHECKED, 0u);
    EXPECT_EQ(cache.budget(), static_cast<std::int64_t>(static_cast<double>(memory) * 0.333f));
    for (unsigned id : {ID_CACHE_25, ID_CACHE_50, ID_CACHE_75}) EXPECT_FALSE(ui::QueryCommand(running, id).radio) << id;
    EXPECT_EQ(ui::DispatchCommand(running, ID_HINTS_RUSSIAN, ui::CommandSource::menu),
              ui::CommandOutcome::run_by_application);
    EXPECT_EQ(GetHintLanguage(), 1);
    EXPECT_TRUE(ui::QueryCommand(running, ID_HINTS_RUSSIAN).radio);
  });
  const Profile profile("Ombrecht", "Tarnwick");
  EXPECT_EQ(profile.GetInt("Preferences", "CacheMemoryQuota", 0), 333u);
  EXPECT_EQ(profile.GetString("Preferences", "RenderingFormat", ""), "png");
  EXPECT_EQ(profile.GetInt("Preferences", "RenderingField", 9), 2u);
  EXPECT_EQ(profile.GetInt("Preferences", "Property Hint Language", 9), 1u);
  SetHintLanguage(0);
}

TEST_F(PreferencesStart, AStoredAviFormatMarksTheAviPopupWithARadioDot) {
  registry_folder::write(win32::current_user(),
                         "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Ombrecht\\Tarnwick\\Preferences]\n"
                         "\"RenderingFormat\"=\"AVI\"\n\n");
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    const ui::Menu& format = *running.GetRenderingFormatMenu();
    EXPECT_EQ(format.GetMenuString(0), "AVI");
    EXPECT_NE(format.GetMenuState(0) & ui::MF_CHECKED, 0u);
    EXPECT_TRUE(format.item(0)->radio);
  });
}

using Frame = footage_fixture;

TEST_F(Frame, TheTitleNamesTheProjectOnlyWhenThereAreFrames) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    CompositionDocument& document = *running.document();
    MainFrame& frame = *running.GetMainFrame();
    const auto title = [&] {
      frame.UpdateTitle();
      return frame.GetWindowText();
    };
    load_plates(running, 1);
    document.UndoQueue().SetSavePoint();
    EXPECT_EQ(title(), "(Untitled) - Tarnwick");
    document.Save(file("plate.twp"));
    EXPECT_EQ(title(), "plate - Tarnwick");
    document.Execute(new touch);
    EXPECT_EQ(title(), "plate * - Tarnwick");
    // A close request is refused while the project stays open, and closes once it holds none.
    ui::test::ExpectPrompt(ui::test::TextContains("Do you want to save"), ui::IDCANCEL);
    frame.SendMessage(ui::WM_CLOSE);
    EXPECT_TRUE(frame.exists());
    document.Reset();
    document.Save(file("plate.twp"));
    EXPECT_EQ(title(), "Tarnwick");
    frame.SendMessage(ui::WM_CLOSE);
    EXPECT_FALSE(frame.exists());
  });
}

// The popups found by their texts, wherever the menus put them: those that need a project are
// greyed until frames are loaded, the others never.
using ProjectMenus = footage_fixture;

TEST_F(ProjectMenus, AreGreyedUntilThereIsAProject) {
  struct popup_case {
    const char* menu;
    const char* popup;
    bool needs_project;
  } const cases[] = {
      {"&File", "&Render", true},          {"&File", "&Preferences", false},    {"&Edit", "Undo Watch", true},
      {"&Edit", "Redo Watch", true},       {"&Display", "&Background Color", true}, {"&Display", "Overlay &Opacity", true},
      {"&Display", "Mask &Color", true},   {"&Display", "Mask O&pacity", true}, {"&Display", "&Interpolation", true},
      {"&Display", "&Bars", false},        {"&Time", "Frame &Rate", true},
  };
  const auto position_of = [](const ui::Menu& menu, const std::string& text) {
    int p = 0;
    while (p < menu.GetMenuItemCount() && menu.GetMenuString(p) != text) ++p;
    return p;
  };
  const auto check = [&](const ui::Menu& bar, bool loaded) {
    for (const popup_case& c : cases) {
      SCOPED_TRACE(std::string(c.menu) + " > " + c.popup);
      const ui::Menu* menu = bar.GetSubMenu(position_of(bar, c.menu));
      ASSERT_NE(menu, nullptr);
      const int p = position_of(*menu, c.popup);
      ASSERT_NE(menu->GetSubMenu(p), nullptr);
      const bool greyed = (menu->GetMenuState(p) & (ui::MF_GRAYED | ui::MF_DISABLED)) != 0;
      EXPECT_EQ(greyed, c.needs_project && !loaded);
    }
  };
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    const ui::Menu& bar = *running.GetMainFrame()->GetMenu();
    check(bar, false);
    load_plates(running, 2);
    check(bar, true);
  });
}

TEST(PipeServer, ASecondInstanceServesNothing) {
  ImageCache cache{{}, [] { return memory; }};
  Tarnwick first(cache);
  Tarnwick second(cache);
  EXPECT_TRUE(first.serves_pipe());
  EXPECT_FALSE(second.serves_pipe());
}

}  // namespace
