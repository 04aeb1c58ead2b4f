#include <gtest/gtest.h>

#include "platform/ui/input.h"
#include "platform/ui/sys_color.h"
#include "tests/platform/ui/harness/test.h"
#include "platform/ui/tool_tip.h"
#include "tests/platform/ui/recording_window.h"

namespace {

// A window with one tip over its left half, relaying its mouse messages as owners do.
struct tipped_window final : ui_testing::recording_window, ui::ToolTipOwner {
  ui::ToolTip tip{*this, *this};
  int asked = 0;
  tipped_window() {
    on_message = [this](unsigned message, ui::WPARAM, ui::LPARAM lParam) { tip.RelayEvent(message, lParam); };
  }
  bool OnToolTipText(gdi::point point, std::string& text, gdi::rect& area) override {
    ++asked;
    if (point.x >= 50) return false;
    text = "Zoom In (Ctrl++)";
    area = {0, 0, 50, 40};
    return true;
  }
};

TEST(ToolTip, ShowsAfterHalfASecondsRestAndHidesOnLeavingItsAreaOrAPress) {
  tipped_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 100, 40}));
  ui::test::MouseMove(w.id(), {10, 10});
  ui::test::Advance(300);
  ui::test::MouseMove(w.id(), {12, 10});  // moving restarts the rest
  ui::test::Advance(499);
  EXPECT_FALSE(w.tip.shown());
  EXPECT_EQ(w.asked, 0);
  ui::test::Advance(1);
  ASSERT_TRUE(w.tip.shown());
  EXPECT_EQ(w.tip.text(), "Zoom In (Ctrl++)");
  // Drawn on the tool-tip colours, below the pointer.
  const gdi::surface tip = ui::test::Snapshot(w.tip.tip_window());
  EXPECT_EQ(tip.pixel(0, 0), (gdi::surface_pixel{0, 0, 0, 0}));
  EXPECT_EQ(tip.pixel(1, 1), (gdi::surface_pixel{225, 255, 255, 0}));
  EXPECT_EQ(ui::FromId(w.tip.tip_window())->GetWindowRect().top, 30);

  ui::test::MouseMove(w.id(), {40, 30});  // still inside the area
  EXPECT_TRUE(w.tip.shown());
  ui::test::MouseMove(w.id(), {60, 30});  // out of it
  EXPECT_FALSE(w.tip.shown());
  ui::test::Advance(500);  // no text there
  EXPECT_FALSE(w.tip.shown());
  EXPECT_EQ(w.asked, 2);

  ui::test::MouseMove(w.id(), {20, 20});
  ui::test::Advance(500);
  ASSERT_TRUE(w.tip.shown());
  ui::test::MouseDown(w.id(), {20, 20});
  EXPECT_FALSE(w.tip.shown());
}

}  // namespace
