#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>

#include "platform/ui/color_dialog.h"
#include "platform/ui/prompter.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/platform/ui/recording_window.h"

namespace {

using ui::test::Prompt;

const auto any_prompt = [](const Prompt& p) { return p.kind == ui::test::PromptKind::colour; };

TEST(ChooseColor, ScriptedInWindowsColourValues) {
  std::uint32_t shown = 1;
  ui::test::ExpectPrompt(any_prompt, [&](const Prompt& p) {
    shown = p.colour;
    return 0x00FF0000;  // blue
  });
  EXPECT_EQ(ui::ChooseColor(0, 0x000000FF, ui::CC_RGBINIT | ui::CC_FULLOPEN), 0x00FF0000u);
  EXPECT_EQ(shown, 0x000000FFu);

  ui::test::ExpectPrompt(any_prompt, [&](const Prompt& p) {
    shown = p.colour;
    return ui::test::CancelColour;
  });
  EXPECT_EQ(ui::ChooseColor(0, 0x000000FF, ui::CC_FULLOPEN), std::nullopt);
  EXPECT_EQ(shown, 0u) << "without CC_RGBINIT the dialog starts at black";
  EXPECT_EQ(ui::test::PromptHistory().back().answer, ui::test::CancelColour);
}

TEST(ChooseColor, TheRealDialogTakesRedInTheLowByteAndGivesItBack) {
  ui_testing::recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 40, 30}));
  QColor current;
  bool owner_enabled = true;
  ui::test::ExpectPrompt(any_prompt, [&](const Prompt&) {
    if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) current = dialog->currentColor();
    owner_enabled = w.IsWindowEnabled();
    return 0x000000FF;
  });
  EXPECT_EQ(ui::ChooseColor(0, 0x00000080 | 0x00004000, ui::CC_RGBINIT | ui::CC_FULLOPEN | ui::CC_ANYCOLOR), 0x000000FFu);
  EXPECT_EQ(current, QColor(0x80, 0x40, 0x00));
  EXPECT_FALSE(owner_enabled);
  EXPECT_TRUE(w.IsWindowEnabled());
}

}  // namespace
