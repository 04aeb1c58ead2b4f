#include <gtest/gtest.h>

#include <set>

#include "app/resources/app_resources.h"
#include "platform/ui/data_exchange.h"
#include "tests/platform/ui/harness/dialog_input.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modeless_dialog.h"
#include "platform/ui/prompter.h"
#include "tests/platform/ui/harness/test.h"

namespace {

constexpr unsigned dialogs[] = {app::IDD_ABOUTBOX, app::IDD_WAITING, app::IDD_IMPORT_OVERLAY, app::IDD_GO_TO_FRAME,
                                app::IDD_RENDER_PROGRESS};

TEST(AppDialogs, EveryItemLiesInsideItsFrameWithAnIdOfItsOwn) {
  for (const unsigned id : dialogs) {
    SCOPED_TRACE(id);
    const ui::DialogTemplate* layout = app::AppResources().LoadDialog(id);
    ASSERT_NE(layout, nullptr);
    std::set<unsigned> ids;
    for (const ui::DialogItem& item : layout->items) {
      SCOPED_TRACE(item.text);
      EXPECT_GE(item.x, 0);
      EXPECT_GE(item.y, 0);
      EXPECT_LE(item.x + item.cx, layout->cx);
      EXPECT_LE(item.y + item.cy, layout->cy);
      if (item.id != 0xFFFF) {
        EXPECT_TRUE(ids.insert(item.id).second) << "id " << item.id << " twice";
      }
    }
  }
}

TEST(AppDialogs, GoToFrameTakesTheNumberWithEnter) {
  struct go_to_frame : ui::Dialog {
    go_to_frame() : Dialog(app::AppResources(), app::IDD_GO_TO_FRAME) {}
    int number = 0;
    void DoDataExchange(ui::DataExchange& exchange) override { exchange.Int(app::IDC_FRAME_NUMBER, number); }
  } dialog;
  ui::test::ExpectPrompt(ui::test::CaptionIs("Go to Frame"), [](const ui::test::Prompt& p) {
    p.dialog->SetDlgItemText(app::IDC_FRAME_NUMBER, "120");
    ui::test::PressEnter(*p.dialog);
    return 0;
  });
  EXPECT_EQ(dialog.DoModal(), ui::IDOK);
  EXPECT_EQ(dialog.number, 120);
}

TEST(AppDialogs, RenderProgressCountsInItsTextAndBar) {
  ui::ProgressDialog progress(app::AppResources(), app::IDD_RENDER_PROGRESS, app::IDC_PROGRESS_TEXT, app::IDC_PROGRESS_BAR, 4);
  progress.SetDone(1);
  EXPECT_EQ(progress.GetDlgItemText(app::IDC_PROGRESS_TEXT), "1 / 4");
  EXPECT_EQ(progress.GetProgressPos(app::IDC_PROGRESS_BAR), 1);
  EXPECT_EQ(progress.GetWindowText(), "Rendering...");
}

}  // namespace
