#include "compositor/cache_key.h"

#include <functional>

namespace {

void mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }

// Adding 0.0 makes -0.0 and 0.0, which compare equal, hash alike.
void mix_affine(std::size_t& seed, const types::basic_affine<double>& t) {
  for (double v : {t.x, t.y, t.xx, t.xy, t.yx, t.yy}) mix(seed, std::hash<double>{}(v + 0.0));
}

bool same_path_and_plain_request(const std::string& path, const MergeDetails& request) {
  return is_plain_underlay(request) && request.UnderlayFile != nullptr && *request.UnderlayFile == path;
}

}  // namespace

bool CacheKey::Equals(const CacheKey& other) const {
  if (value_.index() == other.value_.index()) {
    if (is_path()) return path() == other.path();
    if (is_request()) return same_merge_details(request(), other.request());
    return true;
  }
  if (is_path() && other.is_request()) return same_path_and_plain_request(path(), other.request());
  if (is_request() && other.is_path()) return same_path_and_plain_request(other.path(), request());
  return false;
}

const std::string* CacheKey::lookup_path() const {
  if (is_path()) return &path();
  if (is_request() && is_plain_underlay(request())) return request().UnderlayFile;
  return nullptr;
}

std::size_t request_hash(const MergeDetails& r) {
  std::size_t seed = 0;
  for (std::size_t v : {std::size_t{r.Underlay}, std::size_t{r.Overlay}, std::size_t{r.Mask},
                        std::size_t{r.Width}, std::size_t{r.Height}}) {
    mix(seed, v);
  }
  if (r.Underlay) {
    mix(seed, std::hash<const std::string*>{}(r.UnderlayFile));
    mix_affine(seed, r.UnderlayTransform);
  }
  if (r.Overlay) {
    mix(seed, std::hash<std::string>{}(r.OverlayFile));
    mix_affine(seed, r.OverlayTransform);
  }
  if (r.Mask) {
    mix(seed, std::hash<const img::bitmask*>{}(r.MaskImage));
    mix_affine(seed, r.MaskTransform);
  }
  return seed;
}
