#include <gtest/gtest.h>

#include <functional>

#include "platform/gdi/device_context.h"
#include "platform/gdi/text.h"
#include "tests/platform/gdi/surfaces.h"

namespace {

using gdi_testing::same;

using gdi::rect;
using gdi::RGB;
using gdi::surface_pixel;

// Every pixel different from its neighbours, so a misplaced write shows.
gdi::surface textured(int w, int h) {
  gdi::surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      s.row(y)[x] = {static_cast<std::uint8_t>(x * 7 + 3), static_cast<std::uint8_t>(y * 11 + 5),
                     static_cast<std::uint8_t>((x ^ y) * 13), 200};
  return s;
}


TEST(Rop2, PenColourCombinesWithTheDestinationAndTheEndPointIsLeftOut) {
  const surface_pixel d{0x0F, 0xF0, 0x55, 77};
  const gdi::colorref c = RGB(0xFF, 0x0F, 0xF0);  // blue 0xF0, green 0x0F, red 0xFF
  struct {
    int rop2;
    surface_pixel expected;
  } const cases[] = {
      {gdi::R2_COPYPEN, {0xF0, 0x0F, 0xFF, 0}},
      {gdi::R2_XORPEN, {0xFF, 0xFF, 0xAA, 77}},
      {gdi::R2_NOTXORPEN, {0x00, 0x00, 0x55, 77}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.rop2);
    gdi::surface s(4, 1);
    for (int x = 0; x < 4; ++x) s.row(0)[x] = d;
    gdi::device_context dc(s);
    gdi::SelectObject(dc, gdi::CreatePen(gdi::PS_SOLID, 1, c));
    gdi::SetROP2(dc, k.rop2);
    gdi::MoveToEx(dc, 0, 0);
    gdi::LineTo(dc, 3, 0);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(s.pixel(x, 0), k.expected) << x;
    EXPECT_EQ(s.pixel(3, 0), d);
  }
}

TEST(Rop2, DrawingTwiceWithXorRestoresEveryPixel) {
  struct {
    const char* name;
    std::function<void(gdi::device_context&)> draw;
  } const cases[] = {
      {"focus rectangle", [](gdi::device_context& dc) { gdi::DrawFocusRect(dc, {2, 3, 17, 12}); }},
      {"NOT-XOR ellipse",
       [](gdi::device_context& dc) {
         gdi::SetROP2(dc, gdi::R2_NOTXORPEN);
         gdi::SelectObject(dc, gdi::CreatePen(gdi::PS_SOLID, 1, RGB(40, 90, 200)));
         gdi::SelectObject(dc, gdi::CreateSolidBrush(RGB(250, 3, 70)));
         gdi::Ellipse(dc, 1, 2, 19, 15);
       }},
      {"NOT-XOR ellipse, 2-pixel pen, pattern brush",
       [](gdi::device_context& dc) {
         gdi::SetROP2(dc, gdi::R2_NOTXORPEN);
         gdi::SelectObject(dc, gdi::CreatePen(gdi::PS_SOLID, 2, RGB(1, 2, 3)));
         gdi::SelectObject(dc, gdi::CreatePatternBrush(textured(3, 2)));
         gdi::Ellipse(dc, 0, 0, 16, 13);
       }},
      {"4-pixel XOR line",
       [](gdi::device_context& dc) {
         gdi::SetROP2(dc, gdi::R2_XORPEN);
         gdi::SelectObject(dc, gdi::CreatePen(gdi::PS_SOLID, 4, RGB(255, 128, 7)));
         gdi::MoveToEx(dc, 2, 2);
         gdi::LineTo(dc, 17, 11);
       }},
      {"alternate-dot XOR line",
       [](gdi::device_context& dc) {
         gdi::SetROP2(dc, gdi::R2_XORPEN);
         gdi::SelectObject(dc, gdi::CreatePen(gdi::PS_ALTERNATE, 1, RGB(255, 255, 255)));
         gdi::MoveToEx(dc, 0, 7);
         gdi::LineTo(dc, 19, 7);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const gdi::surface original = textured(20, 16);
    gdi::surface s = original;
    gdi::device_context dc(s);
    k.draw(dc);
    EXPECT_FALSE(same(s, original));
    k.draw(dc);
    EXPECT_TRUE(same(s, original));
  }
}

TEST(Shapes, LinesEllipsesAndRectanglesCoverTheirPixels) {
  gdi::surface s(12, 12);
  gdi::device_context dc(s);
  gdi::SelectObject(dc, gdi::null_pen());
  gdi::SelectObject(dc, gdi::CreateSolidBrush(RGB(0, 0, 255)));
  gdi::Ellipse(dc, 0, 0, 10, 10);
  const surface_pixel blue{255, 0, 0, 0};
  EXPECT_EQ(s.pixel(5, 5), blue);
  EXPECT_EQ(s.pixel(0, 5), blue);  // the middle of each edge of the box
  EXPECT_EQ(s.pixel(9, 4), blue);
  EXPECT_EQ(s.pixel(10, 5), surface_pixel{});  // right and bottom edges lie outside
  EXPECT_EQ(s.pixel(0, 0), surface_pixel{});
  EXPECT_EQ(s.pixel(9, 9), surface_pixel{});

  gdi::surface alternate(6, 1);
  gdi::device_context adc(alternate);
  gdi::SelectObject(adc, gdi::CreatePen(gdi::PS_ALTERNATE, 1, RGB(9, 9, 9)));
  gdi::MoveToEx(adc, 0, 0);
  gdi::LineTo(adc, 6, 0);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(alternate.pixel(x, 0).r, x % 2 == 0 ? 9 : 0) << x;

  gdi::surface frame(4, 3);
  gdi::device_context fdc(frame);
  gdi::Draw3dRect(fdc, {0, 0, 4, 3}, RGB(1, 1, 1), RGB(2, 2, 2));
  EXPECT_EQ(frame.pixel(0, 0).r, 1);
  EXPECT_EQ(frame.pixel(3, 0).r, 2);  // the far corners belong to the bottom-right colour
  EXPECT_EQ(frame.pixel(0, 2).r, 2);
  EXPECT_EQ(frame.pixel(1, 1).r, 0);
  gdi::FrameRect(fdc, {0, 0, 4, 3}, gdi::CreateSolidBrush(RGB(5, 5, 5)));
  EXPECT_EQ(frame.pixel(3, 2).r, 5);
  EXPECT_EQ(frame.pixel(1, 1).r, 0);
}

TEST(Shapes, PatternBrushStartsAtTheBrushOrigin) {
  gdi::surface tile(2, 1);
  tile.row(0)[0] = {1, 1, 1, 0};
  tile.row(0)[1] = {2, 2, 2, 0};
  gdi::surface s(4, 1);
  gdi::device_context dc(s);
  gdi::SetBrushOrgEx(dc, 1, 0);
  gdi::FillRect(dc, {0, 0, 4, 1}, gdi::CreatePatternBrush(tile));
  EXPECT_EQ(s.pixel(0, 0).b, 2);
  EXPECT_EQ(s.pixel(1, 0).b, 1);
}

TEST(Blits, RasterOperationsMasksAndOverlap) {
  gdi::surface from(1, 1), mask(2, 1);
  from.row(0)[0] = {0x0F, 0xF0, 0x33, 9};
  mask.row(0)[1] = {255, 255, 255, 0};
  const gdi::device_context source(from);
  struct {
    std::uint32_t rop;
    surface_pixel expected;
  } const cases[] = {
      {gdi::SRCCOPY, {0x0F, 0xF0, 0x33, 9}},
      {gdi::SRCAND, {0x0C, 0xC0, 0x30, 50}},
      {gdi::SRCPAINT, {0x3F, 0xFC, 0x3F, 50}},
      {gdi::SRCINVERT, {0x33, 0x3C, 0x0F, 50}},
  };
  for (const auto& k : cases) {
    gdi::surface s(1, 1);
    s.row(0)[0] = {0x3C, 0xCC, 0x3C, 50};
    gdi::device_context dc(s);
    EXPECT_TRUE(gdi::BitBlt(dc, 0, 0, 1, 1, source, 0, 0, k.rop));
    EXPECT_EQ(s.pixel(0, 0), k.expected) << std::hex << k.rop;
  }

  gdi::surface target(2, 1);
  gdi::device_context tdc(target);
  gdi::MaskBlt(tdc, 0, 0, 1, 1, source, 0, 0, mask, 0, 0);  // black in the mask: kept
  gdi::MaskBlt(tdc, 1, 0, 1, 1, source, 0, 0, mask, 1, 0);
  EXPECT_EQ(target.pixel(0, 0), surface_pixel{});
  EXPECT_EQ(target.pixel(1, 0), from.pixel(0, 0));

  const gdi::surface original = textured(5, 1);
  gdi::surface row = original;
  gdi::device_context rdc(row);
  gdi::BitBlt(rdc, 1, 0, 4, 1, rdc, 0, 0, gdi::SRCCOPY);  // within one surface: no smear
  for (int x = 1; x < 5; ++x) EXPECT_EQ(row.pixel(x, 0), original.pixel(x - 1, 0));
}

TEST(Clip, NothingIsDrawnOutsideTheClipAndTheSystemClip) {
  gdi::region clip;
  gdi::CombineRgn(clip, gdi::CreateRectRgn(2, 2, 14, 14), gdi::CreateRectRgn(20, 0, 30, 6), gdi::RGN_OR);
  gdi::CombineRgn(clip, clip, gdi::CreateRectRgn(5, 5, 9, 9), gdi::RGN_DIFF);
  gdi::region system = gdi::CreateRectRgn(0, 0, 32, 13);  // cuts the clip's bottom row
  auto visible = [&](int x, int y) { return clip.contains({x, y}) && system.contains({x, y}); };

  gdi::surface tile = textured(3, 3);
  const gdi::device_context tile_dc(tile);
  gdi::bitmap_info info{};
  info.bmiHeader.biWidth = 3;
  info.bmiHeader.biHeight = 3;
  info.bmiHeader.biBitCount = 32;
  struct {
    const char* name;
    std::function<void(gdi::device_context&)> draw;
  } const cases[] = {
      {"FillRect", [](gdi::device_context& dc) { gdi::FillRect(dc, {-10, -10, 40, 40}, gdi::CreateSolidBrush(RGB(1, 2, 3))); }},
      {"FillSolidRect", [](gdi::device_context& dc) { gdi::FillSolidRect(dc, {-10, -10, 40, 40}, RGB(1, 2, 3)); }},
      {"LineTo",
       [](gdi::device_context& dc) {
         gdi::SelectObject(dc, gdi::CreatePen(gdi::PS_SOLID, 4, RGB(7, 7, 7)));
         gdi::MoveToEx(dc, -5, -5);
         gdi::LineTo(dc, 40, 30);
       }},
      {"Ellipse", [](gdi::device_context& dc) { gdi::Ellipse(dc, -4, -4, 40, 30); }},
      {"DrawFocusRect", [](gdi::device_context& dc) { gdi::DrawFocusRect(dc, {1, 1, 25, 12}); }},
      {"TextOut", [](gdi::device_context& dc) { gdi::TextOut(dc, -3, -2, "WWWWWWWWW"); }},
      {"BitBlt", [&](gdi::device_context& dc) { gdi::BitBlt(dc, 0, 0, 32, 16, tile_dc, -1, -1, gdi::SRCINVERT); }},
      {"StretchDIBits COLORONCOLOR",
       [&](gdi::device_context& dc) {
         gdi::StretchDIBits(dc, -3, -4, 32, 16, 0, 0, 3, 3, tile.row(0), &info, gdi::DIB_RGB_COLORS, gdi::SRCCOPY);
       }},
      {"StretchDIBits HALFTONE",
       [&](gdi::device_context& dc) {
         gdi::SetStretchBltMode(dc, gdi::HALFTONE);
         gdi::StretchDIBits(dc, -3, -4, 32, 16, 0, 0, 3, 3, tile.row(0), &info, gdi::DIB_RGB_COLORS, gdi::SRCCOPY);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const gdi::surface original = textured(32, 16);
    gdi::surface s = original;
    gdi::device_context dc(s);
    dc.set_system_clip(system);
    gdi::SelectClipRgn(dc, &clip);
    gdi::SetWindowOrgEx(dc, -3, -4);  // logical (-3, -4) is the device origin
    k.draw(dc);
    int changed = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 32; ++x) {
        if (s.pixel(x, y) == original.pixel(x, y)) continue;
        ++changed;
        EXPECT_TRUE(visible(x, y)) << x << "," << y;
      }
    EXPECT_GT(changed, 0);
  }
}

TEST(State, SaveRestoreAndClipBox) {
  gdi::surface s(10, 10);
  gdi::device_context dc(s);
  const gdi::region clip = gdi::CreateRectRgn(2, 3, 6, 8);
  gdi::SelectClipRgn(dc, &clip);
  gdi::SetWindowOrgEx(dc, 10, 20);
  rect box;
  EXPECT_EQ(gdi::GetClipBox(dc, &box), gdi::SIMPLEREGION);
  EXPECT_EQ(box, (rect{12, 23, 16, 28}));  // logical coordinates

  const int saved = gdi::SaveDC(dc);
  gdi::SelectObject(dc, gdi::CreatePen(gdi::PS_SOLID, 4, RGB(1, 2, 3)));
  gdi::SetTextColor(dc, RGB(9, 9, 9));
  gdi::SelectClipRgn(dc, nullptr);
  EXPECT_TRUE(gdi::RestoreDC(dc, saved));
  EXPECT_EQ(dc.state().current_pen.width, 1);
  EXPECT_EQ(dc.state().text_color, RGB(0, 0, 0));
  EXPECT_TRUE(dc.state().clip.has_value());
  EXPECT_FALSE(gdi::RestoreDC(dc, -1));
}

}  // namespace
