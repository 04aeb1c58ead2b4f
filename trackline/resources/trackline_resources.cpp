#include "trackline/resources/trackline_resources.h"

#include "platform/ui/pixel_art.h"

namespace trackline {

namespace {

void AddZoomGlyphs(ui::ResourceModule& m) {
  ui::AddGlyph(m, "ZoomIn", "ZoomInMask", ui::PixelArt({
      ".......", "...k...", "...k...", ".kkkkk.", "...k...", "...k...", ".......",
  }));
  ui::AddGlyph(m, "ZoomOut", "ZoomOutMask", ui::PixelArt({
      ".......", ".......", ".......", ".kkkkk.", ".......", ".......", ".......",
  }));
  // Six pixels wide, the slider's thumb size.
  ui::AddGlyph(m, "SliderThumb", "SliderThumbMask", ui::PixelArt({
      "kkkkkk", "kwwwlk", "kwlllk", "kwlllk", "kwlllk", "kwlllk", ".kllk.", "..kk..",
  }));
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

}  // namespace

const ui::ResourceModule& TracklineResources() {
  static const ui::ResourceModule module = [] {
    ui::ResourceModule m("TWTrackline");
    AddZoomGlyphs(m);
    AddThumbLineGlyphs(m);
    AddNavigatorGlyphs(m);
    // The rows' fill while the trackline has the focus: black and white in a checkerboard.
    m.AddBitmap("Alternate", ui::PixelArt({"kw", "wk"}));
    return m;
  }();
  return module;
}

}  // namespace trackline
