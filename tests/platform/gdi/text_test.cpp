#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "platform/gdi/text.h"
#include "tests/platform/gdi/surfaces.h"
#include "tests/platform/gdi/pillow_reference.h"

namespace {

using gdi_testing::same;
using gdi_testing::filled;

using gdi::RGB;
using gdi::surface_pixel;

gdi::font make_font(int height, const char* face = "TinyFont", int weight = gdi::FW_NORMAL) {
  return gdi::CreateFontIndirect({.lfHeight = height, .lfWeight = weight, .lfFaceName = face});
}



TEST(Fonts, TheProgramsFontNamesMapToDejaVuSans) {
  EXPECT_TRUE(make_font(-8).file().ends_with("/DejaVuSans.ttf")) << make_font(-8).file();
  EXPECT_TRUE(make_font(-8, "MS Sans Serif").file().ends_with("/DejaVuSans.ttf"));
  EXPECT_TRUE(make_font(-8, "TinyFont", gdi::FW_BOLD).file().ends_with("/DejaVuSans-Bold.ttf"));
  EXPECT_EQ(make_font(-8).pixel_size(), 8);
}

TEST(Fonts, MetricsAndExtentsAgreeWithPillowOnTheSameFile) {
  const std::vector<std::string> texts = {"Tarnwick", "AV Wa To", "0123456789", "Hello, World!", "fi ffl Yo"};
  for (int pixels : {8, 11, 13, 24})
    for (int weight : {gdi::FW_NORMAL, gdi::FW_BOLD}) {
      SCOPED_TRACE(testing::Message() << pixels << " px, weight " << weight);
      const gdi::font f = make_font(-pixels, "TinyFont", weight);
      std::vector<std::string> arguments = {"text", f.file(), std::to_string(pixels)};
      arguments.insert(arguments.end(), texts.begin(), texts.end());
      std::istringstream pillow(gdi_testing::run_pillow_reference(arguments));
      int ascent = 0, descent = 0;
      pillow >> ascent >> descent;

      gdi::surface s(1, 1);
      gdi::device_context dc(s);
      gdi::SelectObject(dc, f);
      gdi::text_metrics metrics;
      ASSERT_TRUE(gdi::GetTextMetrics(dc, &metrics));
      EXPECT_EQ(metrics.tmAscent, ascent);
      EXPECT_EQ(metrics.tmDescent, descent);
      EXPECT_EQ(metrics.tmHeight, ascent + descent);
      EXPECT_EQ(metrics.tmInternalLeading, ascent + descent - pixels);
      EXPECT_EQ(metrics.tmWeight, weight);
      for (const std::string& text : texts) {
        int width = 0;
        pillow >> width;
        EXPECT_EQ(gdi::GetTextExtentPoint32(dc, text), (gdi::size{width, ascent + descent})) << text;
      }
    }
}

TEST(Fonts, APositiveHeightIsTheCellHeight) {
  gdi::surface s(1, 1);
  gdi::device_context dc(s);
  gdi::SelectObject(dc, make_font(14));
  gdi::text_metrics metrics;
  gdi::GetTextMetrics(dc, &metrics);
  EXPECT_NEAR(metrics.tmHeight, 14, 1);
}

TEST(Text, GlyphsAreAntiAliasedAndMonochromeOnlyUnderXor) {
  const surface_pixel white{255, 255, 255, 0}, red{0, 0, 255, 0};
  struct {
    const char* name;
    int rop2;
    int bk_mode;
    surface_pixel background;
    gdi::colorref ink;
    std::size_t least_values, most_values;
  } const cases[] = {
      {"copy, opaque", gdi::R2_COPYPEN, gdi::OPAQUE, red, RGB(0, 0, 0), 3, 256},
      {"copy, transparent", gdi::R2_COPYPEN, gdi::TRANSPARENT, red, RGB(0, 0, 0), 3, 256},
      {"XOR", gdi::R2_XORPEN, gdi::TRANSPARENT, white, RGB(255, 255, 255), 2, 2},
      {"NOT-XOR", gdi::R2_NOTXORPEN, gdi::TRANSPARENT, white, RGB(0, 0, 0), 2, 2},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    gdi::surface s = filled(80, 20, k.background);
    gdi::device_context dc(s);
    gdi::SelectObject(dc, make_font(-13));
    gdi::SetROP2(dc, k.rop2);
    gdi::SetBkMode(dc, k.bk_mode);
    gdi::SetTextColor(dc, k.ink);
    gdi::SetBkColor(dc, RGB(255, 255, 255));
    gdi::TextOut(dc, 2, 2, "Tarnwick");
    std::set<int> reds;  // 255 in either background, 0 in full ink
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 80; ++x) reds.insert(s.pixel(x, y).r);
    EXPECT_GE(reds.size(), k.least_values);
    EXPECT_LE(reds.size(), k.most_values);
    const gdi::size extent = gdi::GetTextExtentPoint32(dc, "Tarnwick");
    // Inside the cell but left of the first glyph's ink: the background colour of the mode.
    EXPECT_EQ(s.pixel(2, 2), k.bk_mode == gdi::OPAQUE ? white : k.background);
    EXPECT_EQ(s.pixel(2 + extent.cx + 1, 2), k.background);
  }
}

TEST(DrawText, PlacesTheLineByItsFormat) {
  const gdi::font f = make_font(-11);
  gdi::surface probe(1, 1);
  gdi::device_context measure(probe);
  gdi::SelectObject(measure, f);
  const gdi::size e = gdi::GetTextExtentPoint32(measure, "Tarnwick");
  const gdi::rect area{10, 5, 110, 45};
  struct {
    const char* name;
    unsigned format;
    int x, y;
  } const cases[] = {
      {"left top", gdi::DT_LEFT | gdi::DT_TOP, 10, 5},
      {"centre", gdi::DT_CENTER, (120 - e.cx) / 2, 5},
      {"right", gdi::DT_RIGHT, 110 - e.cx, 5},
      {"vertical centre", gdi::DT_SINGLELINE | gdi::DT_VCENTER, 10, (50 - e.cy) / 2},
      {"bottom right", gdi::DT_SINGLELINE | gdi::DT_BOTTOM | gdi::DT_RIGHT, 110 - e.cx, 45 - e.cy},
      {"vertical centre needs a single line", gdi::DT_VCENTER, 10, 5},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    gdi::surface drawn = filled(120, 50, {40, 40, 40, 0}), expected = drawn;
    gdi::device_context a(drawn), b(expected);
    gdi::SelectObject(a, f);
    gdi::SelectObject(b, f);
    // Anti-aliased ink may reach a pixel beyond the cell, which the rectangle would clip.
    EXPECT_EQ(gdi::DrawText(a, "Tarnwick", area, k.format | gdi::DT_NOCLIP), e.cy);
    gdi::TextOut(b, k.x, k.y, "Tarnwick");
    EXPECT_TRUE(same(drawn, expected));
  }
}

TEST(DrawText, EndEllipsisAndClipping) {
  const gdi::font f = make_font(-11);
  const std::string text = "Tarnwick tracks motion";
  const gdi::rect narrow{0, 0, 50, 20};
  gdi::surface drawn = filled(120, 20, {40, 40, 40, 0});
  gdi::device_context dc(drawn);
  gdi::SelectObject(dc, f);
  gdi::DrawText(dc, text, narrow, gdi::DT_END_ELLIPSIS);

  // The longest start of the text that fits with "..." after it.
  std::string shown;
  for (std::size_t n = text.size(); n > 0 && shown.empty(); --n)
    if (gdi::GetTextExtentPoint32(dc, text.substr(0, n) + "...").cx <= narrow.width()) shown = text.substr(0, n) + "...";
  ASSERT_FALSE(shown.empty());
  gdi::surface expected = filled(120, 20, {40, 40, 40, 0});
  gdi::device_context edc(expected);
  gdi::SelectObject(edc, f);
  gdi::TextOut(edc, 0, 0, shown);
  EXPECT_TRUE(same(drawn, expected)) << shown;

  for (unsigned format : {0u, gdi::DT_NOCLIP}) {
    gdi::surface s = filled(120, 20, {40, 40, 40, 0});
    gdi::device_context c(s);
    gdi::SelectObject(c, f);
    gdi::DrawText(c, text, narrow, format);
    bool outside = false;
    for (int y = 0; y < 20; ++y)
      for (int x = narrow.right; x < 120; ++x) outside = outside || s.pixel(x, y).g != 40;
    EXPECT_EQ(outside, format == gdi::DT_NOCLIP);
  }
}

}  // namespace
