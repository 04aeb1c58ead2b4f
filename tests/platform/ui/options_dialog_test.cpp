#include <gtest/gtest.h>

#include "tests/platform/ui/harness/dialog_input.h"
#include "platform/ui/message_box.h"
#include "platform/ui/options_dialog.h"
#include "platform/ui/prompter.h"
#include "tests/platform/ui/harness/test.h"

namespace {

using Kind = ui::OptionRow::Kind;
using ui::test::Prompt;

std::vector<ui::OptionRow> compressor_rows() {
  return {
      {Kind::integer, "Quality", 0, 10000, {}, 7500, false, {}},
      {Kind::choice, "Prediction", 0, 0, {"left", "plane", "median"}, 0, false, {}},
      {Kind::check, "Interlaced", 0, 0, {}, 0, false, {}},
      {Kind::text, "Bit rate", 0, 0, {}, 0, false, "1.5"},
  };
}

constexpr unsigned row(unsigned i) { return ui::OptionsDialog::FirstRowId + i; }

TEST(OptionsDialog, ShowsEachRowAndTakesTheEditedValuesOnOK) {
  ui::OptionsDialog dialog("MJPEG options", compressor_rows());
  ui::test::ExpectPrompt(ui::test::TextIs("Please enter an integer between 0 and 10000."), ui::IDOK);
  std::string quality_shown;
  std::string prediction_shown;
  bool open_after_refusal = false;
  ui::test::ExpectPrompt(ui::test::KindIs(ui::test::PromptKind::dialog), [&](const Prompt& p) {
    ui::Dialog& d = *p.dialog;
    quality_shown = d.GetDlgItemText(row(0));
    prediction_shown = d.GetDlgItemText(row(1));
    d.SetDlgItemText(row(0), "10001");
    ui::test::PressItem(d, ui::IDOK);
    open_after_refusal = d.IsWindowVisible();
    d.SetDlgItemText(row(0), "10000");
    d.SetChoice(row(1), 2);
    ui::test::PressItem(d, row(2));
    d.SetDlgItemText(row(3), "4");
    return ui::IDOK;
  });
  EXPECT_EQ(dialog.DoModal(), ui::IDOK);
  EXPECT_EQ(quality_shown, "7500");
  EXPECT_EQ(prediction_shown, "left");
  EXPECT_TRUE(open_after_refusal);
  const auto& rows = dialog.rows();
  EXPECT_EQ(rows[0].number, 10000);
  EXPECT_EQ(rows[1].number, 2);
  EXPECT_TRUE(rows[2].checked);
  EXPECT_EQ(rows[3].text, "4");
  EXPECT_EQ(ui::test::PromptHistory().back().caption, "MJPEG options");
}

TEST(OptionsDialog, CancelKeepsTheValues) {
  ui::OptionsDialog dialog("options", compressor_rows());
  ui::test::ExpectPrompt(ui::test::KindIs(ui::test::PromptKind::dialog), [&](const Prompt& p) {
    p.dialog->SetDlgItemText(row(0), "12");
    return ui::IDCANCEL;
  });
  EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
  EXPECT_EQ(dialog.rows()[0].number, 7500);
}

}  // namespace
