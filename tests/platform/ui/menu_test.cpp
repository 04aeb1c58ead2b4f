#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

#include <thread>

#include "platform/ui/application.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/prompter.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/platform/ui/qt_menus.h"
#include "tests/platform/ui/recording_window.h"

namespace {

std::shared_ptr<ui::Menu> three_items() {
  auto menu = std::make_shared<ui::Menu>();
  menu->AppendMenu(ui::MF_STRING, 10, "&One\tCtrl+1");
  menu->AppendSeparator();
  menu->AppendMenu(ui::MF_STRING, 12, "Two");
  return menu;
}

TEST(Menu, OperationsByPosition) {
  auto menu = three_items();
  auto sub = std::make_shared<ui::Menu>();
  menu->AppendPopup("Sub", sub);
  EXPECT_EQ(menu->GetMenuItemCount(), 4);
  EXPECT_EQ(menu->GetMenuItemID(0), 10);
  EXPECT_EQ(menu->GetMenuItemID(1), 0);   // separator
  EXPECT_EQ(menu->GetMenuItemID(3), -1);  // popup
  EXPECT_EQ(menu->GetMenuItemID(4), -1);  // out of range
  EXPECT_EQ(menu->GetSubMenu(3), sub.get());
  EXPECT_EQ(menu->GetSubMenu(0), nullptr);
  EXPECT_EQ(menu->GetMenuString(0), "&One\tCtrl+1");
  EXPECT_EQ(menu->GetMenuState(3) & ui::MF_POPUP, ui::MF_POPUP);
  EXPECT_EQ(menu->GetMenuState(9), 0xFFFFFFFFu);

  // Greyed and disabled are read and written back together, as the project menus are.
  const unsigned state = menu->GetMenuState(3);
  ASSERT_TRUE(menu->EnableMenuItem(3, state | ui::MF_GRAYED | ui::MF_DISABLED));
  EXPECT_EQ(menu->GetMenuState(3) & (ui::MF_GRAYED | ui::MF_DISABLED), ui::MF_GRAYED | ui::MF_DISABLED);
  ASSERT_TRUE(menu->EnableMenuItem(3, ui::MF_ENABLED));
  EXPECT_EQ(menu->GetMenuState(3) & (ui::MF_GRAYED | ui::MF_DISABLED), 0u);

  ASSERT_TRUE(menu->DeleteMenu(1));
  EXPECT_EQ(menu->GetMenuItemID(1), 12);
  EXPECT_FALSE(menu->DeleteMenu(7));

  menu->AppendMenu(ui::MF_STRING, 13, "Three");
  ASSERT_TRUE(menu->CheckMenuRadioItem(0, 3, 1));
  EXPECT_TRUE(menu->item(1)->radio);
  EXPECT_EQ(menu->GetMenuState(1) & ui::MF_CHECKED, ui::MF_CHECKED);
  EXPECT_EQ(menu->GetMenuState(0) & ui::MF_CHECKED, 0u);
  EXPECT_EQ(menu->GetMenuState(3) & ui::MF_CHECKED, 0u);
}

TEST(MenuPopup, ItemsAreUpdatedInOrderAndAStubRebuildsItsPopup) {
  ui::Application app;
  ui::FrameWindow frame;
  ASSERT_TRUE(frame.Create(nullptr, {0, 0, 100, 100}));
  auto bar = std::make_shared<ui::Menu>();
  auto format = std::make_shared<ui::Menu>();  // "Rendering Format", whose first item is the "AVI" popup
  auto avi = std::make_shared<ui::Menu>();
  avi->AppendMenu(ui::MF_STRING, 33101, "stub");
  format->AppendPopup("AVI", avi);
  format->AppendMenu(ui::MF_STRING, 40, "BMP");
  bar->AppendPopup("Format", format);
  frame.SetMenu(bar);
  std::vector<unsigned> updated;
  app.commands().OnUpdate(33101, [&](ui::CmdUI& ui) {
    updated.push_back(ui.id());
    ui.Enable(false);  // a popup item is never changed through its first item
    avi->DeleteMenu(0);
    for (unsigned id : {33000u, 33001u, 33002u}) avi->AppendMenu(ui::MF_STRING, id, "Coder");
  });
  app.commands().OnRange(33000, 33100, [](unsigned) {});
  app.commands().OnUpdateRange(33000, 33100, [&](ui::CmdUI& ui) {
    updated.push_back(ui.id());
    ui.SetRadio(ui.id() == 33001);
  });
  frame.UpdateMenuPopup(*format);
  EXPECT_EQ(updated, (std::vector<unsigned>{33101}));
  EXPECT_EQ(format->GetMenuState(0) & ui::MF_GRAYED, 0u);
  EXPECT_EQ(format->GetMenuState(1) & ui::MF_GRAYED, ui::MF_GRAYED);  // BMP has no handler here
  frame.UpdateMenuPopup(*avi);
  EXPECT_EQ(updated, (std::vector<unsigned>{33101, 33000, 33001, 33002}));
  ASSERT_EQ(avi->GetMenuItemCount(), 3);
  EXPECT_TRUE(avi->item(1)->radio);
  EXPECT_EQ(avi->GetMenuState(1) & ui::MF_CHECKED, ui::MF_CHECKED);
  EXPECT_EQ(avi->GetMenuState(0) & ui::MF_CHECKED, 0u);
}

// File > Preferences > Format > AVI, where Preferences holds only popups, as the program's does:
// the rules of the deepest popups run when Qt opens them, and the "AVI" popup's own item shows
// the mark its menu data gives it.
TEST(MenuView, OpeningThroughQtRunsTheUpdateRulesAtEveryDepth) {
  ui::Application app;
  ui::FrameWindow frame;
  ASSERT_TRUE(frame.Create(nullptr, {0, 0, 100, 100}));
  auto avi = std::make_shared<ui::Menu>();
  avi->AppendMenu(ui::MF_STRING, 33101, "stub");
  auto format = std::make_shared<ui::Menu>();
  format->AppendPopup("AVI", avi);
  format->AppendMenu(ui::MF_STRING, 41, "BMP");
  format->AppendMenu(ui::MF_STRING, 42, "Alpha");
  format->SetRadioCheck(0, true);
  format->CheckMenuItem(0, true);
  auto preferences = std::make_shared<ui::Menu>();
  preferences->AppendPopup("Format", format);
  auto file = std::make_shared<ui::Menu>();
  file->AppendPopup("Preferences", preferences);
  auto bar = std::make_shared<ui::Menu>();
  bar->AppendPopup("File", file);
  frame.SetMenu(bar);
  app.commands().OnUpdate(33101, [&](ui::CmdUI&) {
    avi->DeleteMenu(0);
    for (unsigned id : {33000u, 33001u, 33002u}) avi->AppendMenu(ui::MF_STRING, id, "Coder " + std::to_string(id));
  });
  app.commands().OnRange(33000, 33100, [](unsigned) {});
  app.commands().OnUpdateRange(33000, 33100, [](ui::CmdUI& ui) { ui.SetRadio(ui.id() == 33001); });
  for (unsigned id : {41u, 42u}) app.commands().On(id, [] {});
  app.commands().OnUpdate(41, [](ui::CmdUI& ui) { ui.SetRadio(true); });
  app.commands().OnUpdate(42, [](ui::CmdUI& ui) { ui.Enable(false); });

  frame.SetWindowText("three levels");
  const QMenuBar* qt_bar = nullptr;
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == "three levels") qt_bar = w->findChild<QMenuBar*>();
  ASSERT_NE(qt_bar, nullptr);
  const ui_testing::opened_menus opened(*qt_bar, {"File", "Preferences", "Format"});
  ASSERT_EQ(opened.depth(), 3u);
  const QMenu* qt_format = opened.deepest();

  const QAction* bmp = ui_testing::action_named(*qt_format, "BMP");
  const QAction* alpha = ui_testing::action_named(*qt_format, "Alpha");
  ASSERT_NE(bmp, nullptr);
  ASSERT_NE(alpha, nullptr);
  EXPECT_TRUE(bmp->isChecked());
  EXPECT_TRUE(bmp->isEnabled());
  EXPECT_FALSE(alpha->isEnabled());
  const QAction* avi_item = ui_testing::action_named(*qt_format, "AVI");
  ASSERT_NE(avi_item, nullptr);
  EXPECT_TRUE(avi_item->isCheckable());
  EXPECT_TRUE(avi_item->isChecked());

  const ui_testing::opened_menus opened_avi(*qt_format, {"AVI"});
  ASSERT_EQ(opened_avi.depth(), 1u);
  const QMenu* qt_avi = opened_avi.deepest();
  std::vector<std::string> coders;
  for (const QAction* action : qt_avi->actions())
    coders.push_back(action->text().toStdString() + (action->isChecked() ? " *" : ""));
  EXPECT_EQ(coders, (std::vector<std::string>{"Coder 33000", "Coder 33001 *", "Coder 33002"}));
}

TEST(MenuPopup, ChoosingAnItemSendsItsCommandFromTheMenu) {
  ui::Application app;
  ui::FrameWindow frame;
  ASSERT_TRUE(frame.Create(nullptr, {0, 0, 100, 100}));
  auto bar = std::make_shared<ui::Menu>();
  bar->AppendPopup("File", three_items());
  frame.SetMenu(bar);
  int runs = 0;
  app.commands().On(10, [&] { ++runs; });
  EXPECT_TRUE(ui::ChooseMenuItem(frame, {0, 0}));
  EXPECT_FALSE(ui::ChooseMenuItem(frame, {0, 2}));  // no handler: grey, cannot be clicked
  ui::test::Flush();
  EXPECT_EQ(runs, 1);
  ASSERT_EQ(ui::test::CommandLog().size(), 1u);
  EXPECT_EQ(ui::test::CommandLog()[0].source, ui::CommandSource::menu);
}

TEST(TrackPopupMenu, ReturnsTheScriptedChoiceAndZeroWhenDismissedAndSendsNothing) {
  ui::Application app;
  ui::FrameWindow frame;
  ASSERT_TRUE(frame.Create(nullptr, {0, 0, 100, 100}));
  int runs = 0;
  app.commands().On(12, [&] { ++runs; });
  const auto menu = three_items();
  ui::test::ExpectPopupMenu([](const ui::Menu& shown) { return static_cast<unsigned>(shown.GetMenuItemID(2)); });
  ui::test::ExpectPopupMenu([](const ui::Menu&) { return 0u; });
  EXPECT_EQ(ui::TrackPopupMenu(*menu, ui::TPM_RETURNCMD | ui::TPM_NONOTIFY, 10, 10, &frame), 12u);
  EXPECT_EQ(ui::TrackPopupMenu(*menu, ui::TPM_RETURNCMD | ui::TPM_NONOTIFY, 10, 10, &frame), 0u);
  ui::test::Flush();
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(ui::test::CommandLog().empty());
  EXPECT_TRUE(ui::test::AllPromptsCame());
}

// On a real display the menu runs Qt's own loop (the x11 label: run under xvfb-run).
TEST(X11Desktop, APopupMenuOnTheScreenGivesTheChoiceAndTheLoopGoesOnAfterIt) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
  ui::Application app;
  ui_testing::recording_window frame;
  ASSERT_TRUE(frame.Create(nullptr, {100, 100, 400, 300}, {}, "popups"));
  frame.logged = {ui::WM_TIMER};
  frame.SetTimer(7, 50);
  const auto menu = three_items();
  auto sub = std::make_shared<ui::Menu>();
  sub->AppendMenu(ui::MF_STRING, 21, "Inner");
  menu->AppendPopup("More", sub);
  bool posted = false;
  ui::test::ExpectPopupMenu([&](const ui::Menu&) {
    std::thread([&] { ui::PostTask(frame.id(), [&] { posted = true; }); }).join();
    return 12u;
  });
  ui::test::ExpectPopupMenu([](const ui::Menu&) { return 0u; });
  ui::test::ExpectPopupMenu([](const ui::Menu&) { return 21u; });
  EXPECT_EQ(ui::TrackPopupMenu(*menu, ui::TPM_RETURNCMD, 150, 150, &frame), 12u);
  EXPECT_EQ(ui::TrackPopupMenu(*menu, ui::TPM_RETURNCMD, 150, 150, &frame), 0u);
  EXPECT_EQ(ui::TrackPopupMenu(*menu, ui::TPM_RETURNCMD | ui::TPM_RIGHTALIGN, 350, 150, &frame), 21u);
  EXPECT_TRUE(ui::test::AllPromptsCame());
  // The task posted from another thread while the menu was open, and the timer, still come.
  EXPECT_TRUE(ui::test::WaitFor([&] { return posted; }));
  ui::test::Advance(50);
  EXPECT_EQ(frame.log.size(), 1u);
}

}  // namespace
