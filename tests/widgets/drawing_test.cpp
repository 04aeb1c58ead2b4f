#include <gtest/gtest.h>

#include "platform/ui/pixel_art.h"
#include "platform/ui/sys_color.h"
#include "widgets/clip_region_guard.h"
#include "widgets/dotted_xor_line.h"
#include "widgets/glyph.h"
#include "widgets/resources.h"
#include "widgets/widget.h"

namespace {

gdi::surface filled(int w, int h, gdi::surface_pixel p) {
  gdi::surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.row(y)[x] = p;
  return s;
}

bool same(const gdi::surface& a, const gdi::surface& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!(a.pixel(x, y) == b.pixel(x, y))) return false;
  return true;
}

TEST(DrawDottedXorLine, DotsEveryOtherPixelBetweenTheRowsAndTwiceRestoresThePicture) {
  const gdi::surface_pixel grey{100, 100, 100, 0};
  gdi::surface s = filled(8, 10, grey);
  const gdi::surface before = s;
  gdi::device_context dc(s);
  MyFC::DrawDottedXorLine(dc, 3, 7, 2, gdi::RGB(255, 255, 255));  // rows given bottom first
  for (int y = 0; y < 10; ++y) {
    SCOPED_TRACE(y);
    const bool dotted = y >= 2 && y < 7 && (y - 2) % 2 == 0;
    EXPECT_EQ(s.pixel(3, y), dotted ? (gdi::surface_pixel{155, 155, 155, 0}) : grey);
  }
  EXPECT_EQ(dc.state().rop2, gdi::R2_COPYPEN);
  EXPECT_EQ(dc.state().current_pen.style, gdi::PS_SOLID);
  MyFC::DrawDottedXorLine(dc, 3, 2, 7, gdi::RGB(255, 255, 255));
  EXPECT_TRUE(same(s, before));
}

TEST(ClipRegionGuard, ClipsToTheControlsRectangleWhileItLivesThenClearsTheClip) {
  MyFC::Widget control;
  control.SetBounds({4, 2, 20, 20});
  gdi::surface s(12, 8);
  gdi::device_context dc(s);
  {
    MyFC::ClipRegionGuard guard(control, dc, {1, 1, 3, 2});  // (5, 3) to (7, 4) on the surface
    gdi::FillSolidRect(dc, {0, 0, 12, 8}, gdi::RGB(255, 0, 0));
  }
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= 5 && x < 7 && y == 3;
      EXPECT_EQ(s.pixel(x, y).r, inside ? 255 : 0) << x << "," << y;
    }
  EXPECT_FALSE(dc.state().clip.has_value());
  gdi::FillSolidRect(dc, {0, 0, 12, 8}, gdi::RGB(0, 255, 0));
  EXPECT_EQ(s.pixel(0, 0).g, 255);
}

struct Glyphs : testing::Test {
  ui::ResourceModule module{"widgets test"};
  void SetUp() override {
    ui::AddGlyph(module, "FACES", "FACES_MASK", ui::PixelArt({"kglw."}));
    MyFC::SetResourceModule(&module);
  }
  void TearDown() override { MyFC::SetResourceModule(nullptr); }
};

TEST_F(Glyphs, DrawThroughTheirMaskAtThePlaceTheFlagsGive) {
  MyFC::Glyph glyph;
  EXPECT_FALSE(glyph.Load("FACES", "NO_SUCH_MASK"));
  EXPECT_FALSE(glyph.IsLoaded());
  ASSERT_TRUE(glyph.Load("faces", "faces_mask"));  // names compare without case
  EXPECT_EQ(glyph.GetWidth(), 5);
  const gdi::surface_pixel blue{255, 0, 0, 0};
  gdi::surface s = filled(8, 3, blue);
  gdi::device_context dc(s);
  glyph.DrawAt(dc, 7, 1, 2 | 4);  // right edge at 7, top at 1
  EXPECT_EQ(s.pixel(2, 1), (gdi::surface_pixel{0, 0, 0, 255}));  // as the picture has it
  EXPECT_EQ(s.pixel(5, 1), (gdi::surface_pixel{255, 255, 255, 255}));
  EXPECT_EQ(s.pixel(6, 1), blue);  // transparent in the mask
  EXPECT_EQ(s.pixel(2, 0), blue);
}

TEST_F(Glyphs, ASysColorGlyphTakesTheSystemColoursAndFollowsTheirChanges) {
  MyFC::SysColorGlyph glyph;
  ASSERT_TRUE(glyph.Load("FACES", "FACES_MASK"));
  gdi::surface s(5, 1);
  gdi::device_context dc(s);
  glyph.DrawAt(dc, 0, 0, 1 | 4);
  EXPECT_EQ(s.pixel(2, 0), (gdi::surface_pixel{200, 208, 212, 0}));  // the classic face

  const int indexes[] = {ui::COLOR_BTNFACE, ui::COLOR_BTNTEXT};
  const gdi::colorref colours[] = {gdi::RGB(10, 20, 30), gdi::RGB(0, 0, 200)};
  ui::SetSysColors(2, indexes, colours);
  glyph.DrawAt(dc, 0, 0, 1 | 4);
  EXPECT_EQ(s.pixel(0, 0), (gdi::surface_pixel{200, 0, 0, 0}));
  EXPECT_EQ(s.pixel(1, 0), (gdi::surface_pixel{128, 128, 128, 0}));
  EXPECT_EQ(s.pixel(2, 0), (gdi::surface_pixel{30, 20, 10, 0}));
  EXPECT_EQ(s.pixel(3, 0), (gdi::surface_pixel{255, 255, 255, 0}));
  ui::ResetSysColors();
}

}  // namespace
