#include "app/preferences.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/profile.h"

namespace {

constexpr const char* section = "Preferences";

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

int signed_int(const Profile& profile, const char* entry, int fallback) {
  return static_cast<int>(profile.GetInt(section, entry, static_cast<std::uint32_t>(fallback)));
}

}  // namespace

Preferences ReadPreferences(const Profile& profile) {
  Preferences p;
  // In double: a single-precision product reads 750 as 0.75000006, which no Cache Size item marks.
  p.cache_fraction = static_cast<float>(profile.GetInt(section, "CacheMemoryQuota", 500) * 0.001);
  p.rendering_format = lower(profile.GetString(section, "RenderingFormat", "tga"));
  p.rendering_alpha = profile.GetInt(section, "RenderingAlpha", 1) != 0;
  p.rendering_field = std::clamp(signed_int(profile, "RenderingField", 0), 0, 2);
  p.overlay_alignment = signed_int(profile, "OverlayAlignment", 1);
  p.overlay_alpha = signed_int(profile, "OverlayAlpha", 1);
  p.hint_language = signed_int(profile, "Property Hint Language", 0);
  return p;
}

void WritePreferences(const Profile& profile, const Preferences& p) {
  profile.WriteInt(section, "CacheMemoryQuota", static_cast<std::uint32_t>(std::lround(p.cache_fraction * 1000.0f)));
  profile.WriteString(section, "RenderingFormat", p.rendering_format);
  profile.WriteInt(section, "RenderingAlpha", p.rendering_alpha ? 1 : 0);
  profile.WriteInt(section, "RenderingField", static_cast<std::uint32_t>(p.rendering_field));
  profile.WriteInt(section, "OverlayAlignment", static_cast<std::uint32_t>(p.overlay_alignment));
  profile.WriteInt(section, "OverlayAlpha", static_cast<std::uint32_t>(p.overlay_alpha));
  profile.WriteInt(section, "Property Hint Language", static_cast<std::uint32_t>(p.hint_language));
}
