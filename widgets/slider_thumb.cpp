#include "widgets/slider_thumb.h"

#include "platform/ui/pixel_art.h"

namespace MyFC {

void AddSliderThumb(ui::ResourceModule& module) {
  ui::AddGlyph(module, "SliderThumb", "SliderThumbMask", ui::PixelArt({
      "kkkkkk", "kwwwlk", "kwlllk", "kwlllk", "kwlllk", "kwlllk", ".kllk.", "..kk..",
  }));
}

}  // namespace MyFC
