#include "trackline/resources/trackline_resources.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/ui/pixel_art.h"
#include "widgets/slider_thumb.h"

namespace trackline {

namespace {

void AddZoomGlyphs(ui::ResourceModule& m) {
  ui::AddGlyph(m, "ZoomIn", "ZoomInMask", ui::PixelArt({
      ".......", "...k...", "...k...", ".kkkkk.", "...k...", "...k...", ".......",
  }));
  ui::AddGlyph(m, "ZoomOut", "ZoomOutMask", ui::PixelArt({
      ".......", ".......", ".......", ".kkkkk.", ".......", ".......", ".......",
  }));
  MyFC::AddSliderThumb(m);
}

// The thumb line's marks; their sizes are the hit rectangles of the marks.
void AddThumbLineGlyphs(ui::ResourceModule& m) {
  // The current-time thumb reaches from one pixel above the strip into the ruler.
  ui::AddGlyph(m, "Thumb", "ThumbMask", ui::PixelArt({
      ".kkkkkkkkk.", "kwwwwwwwwgk", "kwllllllldk", "kwllllllldk", "kwllllllldk", "kwllllllldk",
      "kwllllllldk", "kwllllllldk", ".kwlllllgk.", "..kwllldk..", "...kwldk...", "....kdk....",
      ".....k.....", ".....k.....",
  }));
  ui::AddGlyph(m, "WALeft", "WALeftMask", ui::PixelArt({
      "......k", ".....kk", "....kwk", "...kwwk", "..kwwwk", ".kwwwwk", "kkkkkkk", "......k",
      "......k", "......k",
  }));
  ui::AddGlyph(m, "WARight", "WARightMask", ui::PixelArt({
      "k......", "kk.....", "kwk....", "kwwk...", "kwwwk..", "kwwwwk.", "kkkkkkk", "k......",
      "k......", "k......",
  }));
  // The grip is drawn without its mask.
  m.AddBitmap("WAThumb", ui::PixelArt({
      "lwdlwdlwdlwdl", "lwdlwdlwdlwdl", "lwdlwdlwdlwdl", "lwdlwdlwdlwdl", "lwdlwdlwdlwdl",
      "lwdlwdlwdlwdl", "lwdlwdlwdlwdl", "lwdlwdlwdlwdl", "lwdlwdlwdlwdl",
  }));
}

void AddNavigatorGlyphs(ui::ResourceModule& m) {
  ui::AddGlyph(m, "NavThumb", "NavThumbMask", ui::PixelArt({
      ".kkkkk.", "kwwwwgk", "kwlllgk", "kwlllgk", ".kwlgk.", "..kgk..", "...k...", "...k...", "...k...",
  }));
  ui::AddGlyph(m, "NavWALeft", "NavWALeftMask", ui::PixelArt({
      "....k", "...kk", "..kwk", ".kwwk", "kkkkk",
  }));
  ui::AddGlyph(m, "NavWARight", "NavWARightMask", ui::PixelArt({
      "k....", "kk...", "kwk..", "kwwk.", "kkkkk",
  }));
  ui::AddGlyph(m, "NavVisibleLeft", "NavVisibleLeftMask", ui::PixelArt({
      "....kkk", "...kwwk", "..kwwwk", ".kwwwwk", "kwwwwwk", ".kwwwwk", "..kwwwk", "...kwwk", "....kkk",
  }));
  ui::AddGlyph(m, "NavVisibleRight", "NavVisibleRightMask", ui::PixelArt({
      "kkk....", "kwwk...", "kwwwk..", "kwwwwk.", "kwwwwwk", "kwwwwk.", "kwwwk..", "kwwk...", "kkk....",
  }));
}

// The segment rows' brackets and key-frame glyphs.
void AddSegmentGlyphs(ui::ResourceModule& m) {
  ui::AddGlyph(m, "SegmentLeft", "SegmentLeftMask", ui::PixelArt({
      ".......k", "......kk", ".....kwk", "....kwlk", "...kwllk", "..kwlllk", ".kwllllk", "..kwlllk",
      "...kwllk", "....kwlk", ".....kwk", "......kk", ".......k",
  }));
  ui::AddGlyph(m, "SegmentRight", "SegmentRightMask", ui::PixelArt({
      "k.......", "kk......", "kwk.....", "klwk....", "kllwk...", "klllwk..", "kllllwk.", "klllwk..",
      "kllwk...", "klwk....", "kwk.....", "kk......", "k.......",
  }));
  // A framed square with a round spot, in the face and mark colours.
  const auto key_glyph = [&m](const char* name, char face, char mark) {
    const auto row = [face, mark](int spot_from, int spot_to) {
      std::string r(13, face);
      r.front() = r.back() = 'k';
      for (int i = spot_from; i < spot_to; ++i) r[i] = mark;
      return r;
    };
    const std::string border(13, 'k'), edge = row(0, 0), spot = row(4, 9), wide = row(3, 10);
    m.AddBitmap(name, ui::PixelArt({border, edge, edge, spot, wide, wide, wide, wide, wide, spot, edge, edge, border}));
  };
  key_glyph("Mask", 'w', 'r');
  key_glyph("MaskPressed", 'l', 'b');
  key_glyph("MaskGrayed", 'l', 'g');
}

// Seamless 63 x 63 tiles of fine noise around a base colour, for the rows' pattern fills.
ui::Picture Ripple(gdi::colorref base) {
  ui::Picture p;
  p.image = gdi::surface(63, 63);
  std::uint32_t seed = base;
  for (int y = 0; y < 63; ++y) {
    for (int x = 0; x < 63; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int d = static_cast<int>(seed >> 28) - 8;  // -8 .. 7
      const auto channel = [d](int c) { return static_cast<std::uint8_t>(std::clamp(c + d, 0, 255)); };
      p.image.row(y)[x] = {channel(gdi::GetBValue(base)), channel(gdi::GetGValue(base)), channel(gdi::GetRValue(base)), 0};
    }
  }
  return p;
}

// The overlay row's trim brackets and match-frame thumb.
void AddOverlayGlyphs(ui::ResourceModule& m) {
  ui::AddGlyph(m, "LeftBracket", "LeftBracketMask", ui::PixelArt({
      "......k", ".....kk", "....kwk", "...kwlk", "..kwllk", ".kwlllk", "kwllllk", ".kwlllk", "..kwllk",
      "...kwlk", "....kwk", ".....kk", "......k",
  }));
  ui::AddGlyph(m, "RightBracket", "RightBracketMask", ui::PixelArt({
      "k......", "kk.....", "kwk....", "klwk...", "kllwk..", "klllwk.", "kllllwk", "klllwk.", "kllwk..",
      "klwk...", "kwk....", "kk.....", "k......",
  }));
  ui::AddGlyph(m, "MatchThumb", "MatchThumbMask", ui::PixelArt({
      "......k......", ".....kek.....", "....kewek....", "...kewwwek...", "..kewwwwwek..", ".kewwwkwwwek.",
      "kewwwkkkwwwek", ".kewwwkwwwek.", "..kewwwwwek..", "...kewwwek...", "....kewek....", ".....kek.....",
      "......k......",
  }));
}

void AddRipples(ui::ResourceModule& m) {
  m.AddBitmap("DarkOrangeRipple", Ripple(gdi::RGB(255, 192, 0)));
  m.AddBitmap("LightOrangeRipple", Ripple(gdi::RGB(255, 240, 170)));
  m.AddBitmap("DarkBlueRipple", Ripple(gdi::RGB(192, 192, 255)));
  m.AddBitmap("LightBlueRipple", Ripple(gdi::RGB(224, 224, 255)));
  m.AddBitmap("LightGreenRipple", Ripple(gdi::RGB(220, 246, 184)));
  m.AddBitmap("DarkGreenRipple", Ripple(gdi::RGB(178, 232, 105)));
}

}  // namespace

const ui::ResourceModule& TracklineResources() {
  static const ui::ResourceModule module = [] {
    ui::ResourceModule m("TWTrackline");
    AddZoomGlyphs(m);
    AddThumbLineGlyphs(m);
    AddNavigatorGlyphs(m);
    AddSegmentGlyphs(m);
    AddOverlayGlyphs(m);
    AddRipples(m);
    // The rows' fill while the trackline has the focus: black and white in a checkerboard.
    m.AddBitmap("Alternate", ui::PixelArt({"kw", "wk"}));
    return m;
  }();
  return module;
}

}  // namespace trackline
