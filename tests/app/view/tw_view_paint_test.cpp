// What the image view puts on screen: the scaled frame, the strip a scroll uncovers, and which
// of its flat scroll bars show.
#include <gtest/gtest.h>

#include <vector>

#include "app/view/pan_tool.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/region.h"
#include "platform/ui/scroll_bar.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/view/view_fixture.h"

namespace {

using view_testing::view_fixture;

gdi::colorref background(const TWView& view) {
  return gdi::RGB(view.Style().Background.r, view.Style().Background.g, view.Style().Background.b);
}

// The whole composed frame stretched by gdi in one call into the image area, on the margin's
// colour: what the view's pieces, aligned to whole image pixels, must add up to.
gdi::surface stretched_frame(view_fixture& f, gdi::size client, int mode) {
  gdi::surface expected(client.cx, client.cy);
  gdi::device_context dc(expected);
  gdi::FillSolidRect(dc, {0, 0, client.cx, client.cy}, background(f.view));
  f.view.displayed().WithFrame([&](const CacheEntry* shown) {
    const img::image<img::bgra>& frame = shown->image;
    gdi::bitmap_info info{};
    info.bmiHeader.biWidth = static_cast<int>(frame.width);
    info.bmiHeader.biHeight = frame.top_down == 1 ? -static_cast<int>(frame.height) : static_cast<int>(frame.height);
    info.bmiHeader.biBitCount = 32;
    const gdi::rect area = f.view.GetImageArea();
    gdi::SetStretchBltMode(dc, mode);
    gdi::StretchDIBits(dc, area.left, area.top, area.width(), area.height(), 0, 0, static_cast<int>(frame.width),
                       static_cast<int>(frame.height), frame.data, &info, gdi::DIB_RGB_COLORS, gdi::SRCCOPY);
    return false;
  });
  return expected;
}

TEST(TWViewPainting, AScaledFrameIsGdisStretchOfTheComposedFrame) {
  struct scale {
    double zoom;
    int mode, other_mode;
  };
  for (const scale& s : {scale{0.5, gdi::HALFTONE, gdi::COLORONCOLOR}, scale{2.0, gdi::COLORONCOLOR, gdi::HALFTONE}}) {
    view_fixture f(1, 120, 100);
    f.loader.patterned = true;
    f.create(400, 300);
    f.view.SetImageSize(120, 100);
    f.view.SetZoom(s.zoom);
    f.view.merger().WaitIdle();
    ui::test::Flush();
    ASSERT_TRUE(f.view.displayed().Shows(f.view.BuildRequest(0)));
    const gdi::surface shot = ui::test::Snapshot(f.view.id());
    const gdi::size client{shot.width(), shot.height()};
    EXPECT_EQ(ui::test::Compare(shot, stretched_frame(f, client, s.mode), "stretched_frame"), "") << "zoom " << s.zoom;
    if (s.zoom < 1.0) {
      EXPECT_NE(ui::test::Compare(shot, stretched_frame(f, client, s.other_mode), "other_mode"), "")
          << "the pattern does not tell the modes apart";
    }
    ui::test::Reset();
  }
}

bool same_pixels(const gdi::region& a, const gdi::region& b) {
  gdi::region only_a = a, only_b = b;
  only_a.subtract(b);
  only_b.subtract(a);
  return only_a.empty() && only_b.empty();
}

TEST(TWViewPainting, AHandDragRepaintsOnlyTheUncoveredStrip) {
  view_fixture f(1, 1000, 800);
  f.loader.patterned = true;
  f.create(400, 300);
  f.view.SetImageSize(1000, 800);
  f.view.merger().WaitIdle();
  f.view.ScrollTo(100, 100, true);
  ui::test::Flush();
  PanTool& hand = f.view.pan_tool();
  hand.OnLButtonDown(0, 200, 150);
  hand.OnMouseMove(0, 170, 130);
  EXPECT_EQ(f.view.scroll_position(), (gdi::point{130, 120}));
  const gdi::size c = f.view.GetClientSize();
  gdi::region strip(gdi::rect{0, 0, c.cx, c.cy});
  strip.subtract(gdi::region(gdi::rect{0, 0, c.cx - 30, c.cy - 20}));
  EXPECT_TRUE(same_pixels(f.view.update_region(), strip));
  ui::test::Flush();
  hand.OnLButtonUp(0, 170, 130);
  const gdi::surface scrolled = ui::test::Snapshot(f.view.id());
  f.view.Invalidate();
  ui::test::Flush();
  EXPECT_EQ(ui::test::Compare(scrolled, ui::test::Snapshot(f.view.id()), "scrolled"), "");
}

struct bars {
  bool horizontal, vertical;
  friend bool operator==(const bars&, const bars&) = default;
  friend std::ostream& operator<<(std::ostream& out, const bars& b) {
    return out << (b.horizontal ? "horizontal" : "-") << ", " << (b.vertical ? "vertical" : "-");
  }
};

ui::SCROLLINFO bar_info(const TWView& view, int bar) {
  ui::SCROLLINFO info;
  info.fMask = ui::SIF_RANGE | ui::SIF_PAGE;
  ui::GetScrollInfo(view, bar, &info);
  return info;
}

bool shows(const ui::SCROLLINFO& info) {
  return info.nMax > info.nMin && info.nPage < static_cast<std::uint32_t>(info.nMax + 1);
}

// In a 400 x 300 window, with the 12-pixel bars and a margin of 5 round the image; one view
// through the whole table, so that bars shown before are counted back.
TEST(TWViewPainting, TheFlatBarsShowWhereTheExtentDoesNotFit) {
  view_fixture f(1, 1000, 1000);
  f.create(400, 300);
  struct row {
    int width, height;  // of the image at zoom 1
    bars expected;
  };
  const std::vector<row> table = {
      {290, 190, {false, false}}, {490, 190, {true, false}},  {490, 285, {true, true}},
      {290, 285, {false, false}}, {390, 290, {false, false}}, {390, 291, {true, true}},
      {290, 490, {false, true}},  {380, 490, {true, true}},   {290, 190, {false, false}},
  };
  for (const row& r : table) {
    f.view.SetImageSize(static_cast<float>(r.width), static_cast<float>(r.height));
    const ui::SCROLLINFO h = bar_info(f.view, ui::SB_HORZ), v = bar_info(f.view, ui::SB_VERT);
    const bars seen{shows(h), shows(v)};
    EXPECT_EQ(seen, r.expected) << r.width << " x " << r.height;
    const gdi::size client = f.view.GetClientSize();
    EXPECT_EQ(client, (gdi::size{400 - (seen.vertical ? 12 : 0), 300 - (seen.horizontal ? 12 : 0)}))
        << r.width << " x " << r.height;
    // A bar's page is what the window shows of the extent, so that it scrolls to the very end.
    if (seen.horizontal) {
      EXPECT_EQ(h.nPage, static_cast<std::uint32_t>(client.cx)) << r.width << " x " << r.height;
    }
    if (seen.vertical) {
      EXPECT_EQ(v.nPage, static_cast<std::uint32_t>(client.cy)) << r.width << " x " << r.height;
    }
  }
}

}  // namespace
