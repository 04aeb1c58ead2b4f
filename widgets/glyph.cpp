#include "widgets/glyph.h"

#include <array>
#include <string>

#include "platform/gdi/dib.h"
#include "platform/ui/sys_color.h"
#include "widgets/placement.h"
#include "widgets/resources.h"

namespace MyFC {
namespace {

struct design_colour {
  gdi::surface_pixel design;
  int system_index;
};

// The colours glyphs are drawn in, as the classic scheme has them.
constexpr std::array<design_colour, 4> design_colours{{
    {{0, 0, 0, 0}, ui::COLOR_BTNTEXT},
    {{128, 128, 128, 0}, ui::COLOR_BTNSHADOW},
    {{200, 208, 212, 0}, ui::COLOR_BTNFACE},
    {{255, 255, 255, 0}, ui::COLOR_BTNHIGHLIGHT},
}};

std::vector<gdi::colorref> current_colours() {
  std::vector<gdi::colorref> colours;
  for (const design_colour& c : design_colours) colours.push_back(ui::GetSysColor(c.system_index));
  return colours;
}

gdi::surface_pixel to_pixel(gdi::colorref c) { return {gdi::GetBValue(c), gdi::GetGValue(c), gdi::GetRValue(c), 0}; }

}  // namespace

bool Glyph::Load(std::string_view bitmap, std::string_view mask) {
  image_ = gdi::surface(0, 0);
  mask_.reset();
  const ui::ResourceModule* module = GetResourceModule();
  const ui::Picture* picture = module != nullptr ? module->LoadBitmap(bitmap) : nullptr;
  const ui::Picture* mask_picture = module != nullptr && !mask.empty() ? module->LoadBitmap(mask) : nullptr;
  if (picture == nullptr || (!mask.empty() && mask_picture == nullptr)) return false;
  image_ = picture->image;
  if (mask_picture != nullptr) mask_ = mask_picture->image;
  return true;
}

void Glyph::DrawAt(gdi::device_context& dc, int x, int y, unsigned flags) const {
  const gdi::rect r = PlaceRect({0, 0, GetWidth(), GetHeight()}, {x, y}, flags);
  DrawTopLeft(dc, r.left, r.top);
}

void Glyph::DrawAligned(gdi::device_context& dc, const gdi::rect& area, unsigned flags) const {
  const gdi::rect r = AlignRect(area, {GetWidth(), GetHeight()}, flags);
  DrawTopLeft(dc, r.left, r.top);
}

void Glyph::DrawShapeAligned(gdi::device_context& dc, const gdi::rect& area, unsigned flags,
                             gdi::colorref color) const {
  if (!IsLoaded()) return;
  const gdi::rect r = AlignRect(area, {GetWidth(), GetHeight()}, flags);
  gdi::surface solid(GetWidth(), GetHeight());
  gdi::device_context solid_dc(solid);
  gdi::FillSolidRect(solid_dc, {0, 0, GetWidth(), GetHeight()}, color);
  if (mask_)
    gdi::MaskBlt(dc, r.left, r.top, GetWidth(), GetHeight(), solid_dc, 0, 0, *mask_, 0, 0);
  else
    gdi::FillSolidRect(dc, r, color);
}

void Glyph::DrawTopLeft(gdi::device_context& dc, int x, int y) const {
  if (!IsLoaded()) return;
  gdi::surface& source = const_cast<gdi::surface&>(picture());  // a source is only read
  const gdi::device_context source_dc(source);
  if (mask_)
    gdi::MaskBlt(dc, x, y, GetWidth(), GetHeight(), source_dc, 0, 0, *mask_, 0, 0);
  else
    gdi::BitBlt(dc, x, y, GetWidth(), GetHeight(), source_dc, 0, 0, gdi::SRCCOPY);
}

const gdi::surface& SysColorGlyph::picture() const {
  std::vector<gdi::colorref> now = current_colours();
  if (now == made_with_ && recoloured_.width() == design().width()) return recoloured_;
  recoloured_ = design();
  for (int y = 0; y < recoloured_.height(); ++y) {
    gdi::surface_pixel* row = recoloured_.row(y);
    for (int x = 0; x < recoloured_.width(); ++x)
      for (std::size_t i = 0; i < design_colours.size(); ++i)
        if (gdi::surface_pixel{row[x].b, row[x].g, row[x].r, 0} == design_colours[i].design) {
          row[x] = to_pixel(now[i]);
          break;
        }
  }
  made_with_ = std::move(now);
  return recoloured_;
}

}  // namespace MyFC
