#include <gtest/gtest.h>

#include "platform/gdi/text.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/platform/ui/recording_window.h"

namespace {

using gdi::RGB;
using ui_testing::recording_window;

void draw_scene(gdi::device_context& dc) {
  gdi::FillSolidRect(dc, {0, 0, 80, 40}, RGB(212, 208, 200));
  gdi::Draw3dRect(dc, {4, 4, 76, 36}, RGB(255, 255, 255), RGB(128, 128, 128));
  gdi::SelectObject(dc, gdi::CreateFontIndirect({.lfHeight = -8, .lfFaceName = "TinyFont"}));
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::DrawText(dc, "Tarnwick", {4, 4, 76, 36}, gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
}

TEST(Painting, TheSurfaceAndTheScreenShowExactlyWhatWasPainted) {
  recording_window w;
  w.paint = draw_scene;
  ASSERT_TRUE(w.Create(nullptr, {10, 10, 90, 50}));
  ui::test::Flush();
  ASSERT_EQ(w.paints.size(), 1u);
  EXPECT_EQ(w.paints[0], (gdi::rect{0, 0, 80, 40}));

  gdi::surface expected(80, 40);
  gdi::device_context dc(expected);
  draw_scene(dc);
  EXPECT_EQ(ui::test::Compare(ui::test::Snapshot(w.id()), expected, "painting-snapshot"), "");
  EXPECT_EQ(ui::test::Compare(ui::test::Presented(w.id()), expected, "painting-presented"), "");
}

TEST(Painting, PaintIsClippedToTheUpdateRegionAndNothingIsErased) {
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 30, 20}));
  w.paint = [](gdi::device_context& dc) { gdi::FillSolidRect(dc, {0, 0, 30, 20}, RGB(1, 2, 3)); };
  ui::test::Flush();
  w.paint = [](gdi::device_context& dc) { gdi::FillSolidRect(dc, {0, 0, 30, 20}, RGB(9, 9, 9)); };
  w.InvalidateRect({5, 5, 10, 10});
  ui::test::Flush();
  const gdi::surface s = ui::test::Snapshot(w.id());
  EXPECT_EQ(s.pixel(5, 5).r, 9);
  EXPECT_EQ(s.pixel(9, 9).r, 9);
  EXPECT_EQ(s.pixel(10, 10).r, 1);  // outside the update region
  EXPECT_EQ(s.pixel(4, 5).r, 1);
}

TEST(Painting, UpdateWindowPaintsAtOnce) {
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 30, 20}));
  ui::test::Flush();
  w.paints.clear();
  w.InvalidateRect({1, 2, 3, 4});
  w.UpdateWindow();  // no loop ran in between
  ASSERT_EQ(w.paints.size(), 1u);
  EXPECT_EQ(w.paints[0], (gdi::rect{1, 2, 3, 4}));
  w.UpdateWindow();  // nothing left to paint
  EXPECT_EQ(w.paints.size(), 1u);
}

TEST(Painting, ScrollWindowMovesPixelsAndRepaintsOnlyTheStrip) {
  recording_window w;
  w.paint = [](gdi::device_context& dc) {
    for (int y = 0; y < 50; ++y) gdi::FillSolidRect(dc, {0, y, 100, y + 1}, RGB(static_cast<std::uint8_t>(y), 0, 0));
  };
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 100, 50}));
  ui::test::Flush();
  w.paints.clear();
  w.paint = [](gdi::device_context& dc) { gdi::FillSolidRect(dc, {0, 0, 100, 50}, RGB(200, 0, 0)); };
  w.ScrollWindow(0, -10);
  ui::test::Flush();
  ASSERT_EQ(w.paints.size(), 1u);
  EXPECT_EQ(w.paints[0], (gdi::rect{0, 40, 100, 50}));
  const gdi::surface s = ui::test::Snapshot(w.id());
  EXPECT_EQ(s.pixel(50, 0).r, 10);   // moved up
  EXPECT_EQ(s.pixel(50, 39).r, 49);
  EXPECT_EQ(s.pixel(50, 45).r, 200);  // the strip, painted again
  EXPECT_EQ(ui::test::Compare(ui::test::Presented(w.id()), s, "scroll-presented"), "");
}

TEST(Painting, AResizeKeepsTheTopLeftPixelsUnlessTheClassRedrawsThatAxis) {
  for (unsigned style : {0u, ui::CS_HREDRAW, ui::CS_VREDRAW}) {
    SCOPED_TRACE(style);
    recording_window w;
    w.paint = [](gdi::device_context& dc) { gdi::FillSolidRect(dc, {0, 0, 100, 100}, RGB(1, 1, 1)); };
    ASSERT_TRUE(w.Create(nullptr, {0, 0, 20, 10}, {.style = style}));
    ui::test::Flush();
    w.paint = [](gdi::device_context& dc) { gdi::FillSolidRect(dc, {0, 0, 100, 100}, RGB(9, 9, 9)); };
    w.MoveWindow({0, 0, 30, 10});  // wider only
    ui::test::Flush();
    const gdi::surface s = ui::test::Snapshot(w.id());
    EXPECT_EQ(s.pixel(5, 5).r, style == ui::CS_HREDRAW ? 9 : 1);
    EXPECT_EQ(s.pixel(25, 5).r, 9);
  }
}

TEST(Painting, ARectangleTurnedInsideOutGivesAnEmptyWindow) {
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 20, 10}));
  w.MoveWindow({5, 5, 0, -20});
  ui::test::Flush();
  EXPECT_EQ(w.GetClientRect(), (gdi::rect{0, 0, 0, 0}));
  w.MoveWindow({0, 0, 30, 10});
  ui::test::Flush();
  EXPECT_EQ(ui::test::Snapshot(w.id()).width(), 30);
}

}  // namespace
