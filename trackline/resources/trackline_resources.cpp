#include "trackline/resources/trackline_resources.h"

#include "platform/ui/pixel_art.h"

namespace trackline {

const ui::ResourceModule& TracklineResources() {
  static const ui::ResourceModule module = [] {
    ui::ResourceModule m("TWTrackline");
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
    return m;
  }();
  return module;
}

}  // namespace trackline
