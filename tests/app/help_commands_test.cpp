// The Help menu in the started application: the manual beside the executable in the help
// window, the help window's own word for a missing page, the modal About box; and the manual
// itself against the menu it describes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/file_types.h"
#include "app/main_frame.h"
#include "app/resources/app_resources.h"
#include "core/path.h"
#include "platform/htmlhelp/html_help.h"
#include "platform/ui/dialog.h"
#include "tests/platform/ui/harness/dialog_input.h"
#include "platform/ui/help_window.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/prompter.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/app_runner.h"

namespace {

using namespace app_testing;

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

using HelpCommands = app_fixture;

TEST_F(HelpCommands, TheManualIsThePageNamedLikeTheExecutableBesideIt) {
  Tarnwick app(cache);
  run_app(app, {}, [](Tarnwick& running) {
    command(running, ID_HELP_MANUAL);
    std::string page = app::ExecutablePath();
    change_extension(page, "html");
    EXPECT_EQ(ui::test::HelpWindowSource(), "file://" + page);
    EXPECT_EQ(ui::test::HelpWindowTitle(), "Tarnwick Manual");
    EXPECT_TRUE(ui::test::HelpWindowShown());
  });
  EXPECT_TRUE(error_boxes().empty());
}

TEST_F(HelpCommands, AMissingPageIsSaidSoInTheHelpWindowAndNoBoxComes) {
  const std::string missing = registry.path() + "/TarnwickApp.html";
  EXPECT_FALSE(htmlhelp::DisplayTopic(0, missing));
  ASSERT_TRUE(ui::test::HelpWindowShown());
  EXPECT_NE(ui::test::HelpWindowText().find("cannot be found"), std::string::npos);
  EXPECT_EQ(ui::test::HelpWindowTitle(), "TarnwickApp.html");
  EXPECT_TRUE(ui::test::PromptHistory().empty());
}

TEST_F(HelpCommands, AboutIsModalWithTheNameAndVersionAndOkClosesIt) {
  Tarnwick app(cache);
  run_app(app, {}, [](Tarnwick& running) {
    bool owner_disabled = false;
    unsigned resource = 0;
    std::vector<std::string> texts;
    ui::test::ExpectPrompt(ui::test::CaptionIs("About Tarnwick"), [&](const ui::test::Prompt& p) {
      owner_disabled = !running.GetMainFrame()->IsWindowEnabled();
      resource = p.resource;
      for (const ui::DialogItem& item : p.dialog->layout().items) texts.push_back(item.text);
      ui::test::PressEnter(*p.dialog);
      return 0;
    });
    command(running, ID_APP_ABOUT);
    EXPECT_TRUE(owner_disabled);
    EXPECT_EQ(resource, app::IDD_ABOUTBOX);
    EXPECT_EQ(texts, (std::vector<std::string>{"Tarnwick Version 1.0", "OK"}));
    EXPECT_TRUE(running.GetMainFrame()->IsWindowEnabled());
  });
}

// Every command of the menu bar is in the manual, and every key a menu item names stands in the
// manual's row of that command.
TEST(Manual, NamesEveryMenuCommandWithItsKey) {
  const std::string manual = read_file(TW_APP_MANUAL);
  ASSERT_FALSE(manual.empty());
  ui::ResourceModule module("menus");
  const std::shared_ptr<ui::Menu> bar = app::MainMenu(module).bar;
  for (int menu = 0; menu < bar->GetMenuItemCount(); ++menu) {
    const ui::Menu& popup = *bar->GetSubMenu(menu);
    std::string title = bar->GetMenuString(menu);
    std::erase(title, '&');
    const std::size_t section = manual.find(">" + title + "</h2>");
    ASSERT_NE(section, std::string::npos) << title;
    for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
      const ui::Menu::Item& item = *popup.item(i);
      if (item.separator || item.popup != nullptr || item.id == 0) continue;
      std::string name = item.text, key;
      if (const std::size_t tab = name.find('\t'); tab != std::string::npos) {
        key = name.substr(tab + 1);
        name.erase(tab);
      }
      std::erase(name, '&');
      SCOPED_TRACE(name);
      const std::string row = "<tr><td>" + name + "</td><td>";
      const std::size_t at = manual.find(row, section);
      if (at == std::string::npos) {
        ADD_FAILURE() << "no row in the manual";
        continue;
      }
      if (!key.empty()) {
        EXPECT_EQ(manual.compare(at + row.size(), key.size(), key), 0) << key;
      }
    }
  }
}

}  // namespace
