#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/application.h"
#include "tests/platform/ui/harness/dialog_input.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modeless_dialog.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/platform/ui/cancel_presses.h"
#include "tests/platform/ui/recording_window.h"

namespace {

using ui::DialogItemType;

constexpr unsigned progress_template = 202;
constexpr unsigned counter = 1005;
constexpr unsigned bar = 1004;

const ui::ResourceModule& module() {
  static const ui::ResourceModule m = [] {
    ui::ResourceModule r("progress");
    ui::DialogTemplate layout;
    layout.caption = "Rendering...";
    layout.cx = 186;
    layout.cy = 58;
    layout.items = {
        {DialogItemType::text, counter, "", 7, 7, 172, 10, ui::SS_CENTER},
        {DialogItemType::progress, bar, "", 7, 18, 172, 14, 0},
        {DialogItemType::button, ui::IDCANCEL, "Cancel", 67, 37, 50, 14, ui::WS_TABSTOP},
    };
    r.AddDialog(progress_template, layout);
    return r;
  }();
  return m;
}

TEST(ProgressDialog, StandsInFrontOfItsDisabledOwnerUntilDestroyed) {
  ui_testing::recording_window main;
  ASSERT_TRUE(main.Create(nullptr, {0, 0, 400, 300}));
  {
    ui::ProgressDialog progress(module(), progress_template, counter, bar, 10);
    EXPECT_TRUE(progress.IsWindowVisible());
    EXPECT_TRUE(progress.IsWindowEnabled());
    EXPECT_FALSE(main.IsWindowEnabled());
    EXPECT_EQ(progress.GetDlgItemText(counter), "0 / 10");
    EXPECT_EQ(progress.GetProgressPos(bar), 0);
    bool ran = false;
    ui::PostTask(main.id(), [&] { ran = true; });
    ui::test::Flush();
    EXPECT_TRUE(ran) << "the loop goes on while it shows";
  }
  EXPECT_TRUE(main.IsWindowEnabled());
}

TEST(ProgressDialog, CountsPast16Bits) {
  ui::ProgressDialog progress(module(), progress_template, counter, bar, 100000);
  progress.SetDone(70000);
  EXPECT_EQ(progress.GetProgressPos(bar), 70000);
  EXPECT_EQ(progress.GetDlgItemText(counter), "70000 / 100000");
}

TEST(ProgressDialog, CancelledAtAStepIsHiddenButExists) {

  ui_testing::recording_window main;
  ASSERT_TRUE(main.Create(nullptr, {0, 0, 400, 300}));
  for (const auto& c : ui_testing::cancel_presses()) {
    SCOPED_TRACE(c.name);
    ui::ProgressDialog progress(module(), progress_template, counter, bar, 8);
    int step = 0;
    for (; step < 8 && !progress.Cancelled(); ++step) {
      progress.SetDone(step + 1);
      if (step == 2) c.press(progress);
      ui::test::Flush();
    }
    EXPECT_EQ(step, 3);
    EXPECT_TRUE(progress.exists());
    EXPECT_FALSE(progress.IsWindowVisible());
    EXPECT_EQ(progress.GetDlgItemText(counter), "3 / 8");
    EXPECT_FALSE(main.IsWindowEnabled()) << "until it is destroyed";
  }
  EXPECT_TRUE(main.IsWindowEnabled());
}

}  // namespace
