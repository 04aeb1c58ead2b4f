#include "app/view/display_style.h"

#include <cmath>

#include "app/profile.h"
#include "app/view/display_color.h"

namespace {

const char* const section = "DisplayStyle";

// Stored as a little-endian integer of the pixel bytes, blue low, masked to 24 bits.
img::bgra colour_from_int(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16), 0};
}
std::uint32_t int_from_colour(const img::bgra& c) {
  return std::uint32_t{c.b} | std::uint32_t{c.g} << 8 | std::uint32_t{c.r} << 16;
}
float per_mille(std::uint32_t v) { return static_cast<float>(static_cast<std::int32_t>(v) * 0.001); }
std::uint32_t to_per_mille(float v) { return static_cast<std::uint32_t>(std::lrint(v * 1000.0)); }

}  // namespace

void DisplayStyle::CopyInto(MergeDetails& r) const {
  r.Underlay = Underlay;
  r.Overlay = Overlay;
  r.Mask = Mask;
  r.InverseMask = InverseMask;
  r.Background = Background;
  r.OverlayOpacity = OverlayOpacity;
  r.MaskColor = MaskColor;
  r.MaskOpacity = MaskOpacity;
  r.Interpolation = Interpolation;
}

DisplayStyle LoadDisplayStyle(const Profile& p) {
  DisplayStyle s;
  s.Underlay = p.GetInt(section, "Underlay", 1) != 0;
  s.Overlay = p.GetInt(section, "Overlay", 1) != 0;
  s.Mask = p.GetInt(section, "Mask", 1) != 0;
  s.InverseMask = p.GetInt(section, "InverseMask", 0) != 0;
  const std::uint32_t workspace = int_from_colour(GetDisplayColor(system_display_color));
  s.Background = colour_from_int(p.GetInt(section, "Background", workspace));
  s.OverlayOpacity = per_mille(p.GetInt(section, "OverlayOpacity", 1000));
  s.MaskColor = colour_from_int(p.GetInt(section, "MaskColor", 255));
  s.MaskOpacity = per_mille(p.GetInt(section, "MaskOpacity", 500));
  s.Interpolation = static_cast<std::int32_t>(p.GetInt(section, "Interpolation", 1));
  return s;
}

void SaveDisplayStyle(const Profile& p, const DisplayStyle& s) {
  p.WriteInt(section, "Underlay", s.Underlay ? 1 : 0);
  p.WriteInt(section, "Overlay", s.Overlay ? 1 : 0);
  p.WriteInt(section, "Mask", s.Mask ? 1 : 0);
  p.WriteInt(section, "InverseMask", s.InverseMask ? 1 : 0);
  p.WriteInt(section, "Background", int_from_colour(s.Background));
  p.WriteInt(section, "OverlayOpacity", to_per_mille(s.OverlayOpacity));
  p.WriteInt(section, "MaskColor", int_from_colour(s.MaskColor));
  p.WriteInt(section, "MaskOpacity", to_per_mille(s.MaskOpacity));
  p.WriteInt(section, "Interpolation", static_cast<std::uint32_t>(s.Interpolation));
}
