#include "interchange/value_serializers.h"

#include <cstdint>
#include <limits>

namespace xml {
namespace {

// A stored size that does not fit a signed dimension is as unreadable as text.
std::int32_t dimension(unsigned int stored) {
  return stored > static_cast<unsigned int>(std::numeric_limits<std::int32_t>::max())
             ? 0
             : static_cast<std::int32_t>(stored);
}

}  // namespace

void serialize_body(archive& ar, Span& span) {
  serialize_attribute_or<std::int32_t>(ar, "first", span.first, 0);
  serialize_attribute_or<std::int32_t>(ar, "last", span.last, 0);
}

void serialize_body(archive& ar, FrameSize& size) {
  struct {
    unsigned int sx, sy;
  } stored{static_cast<unsigned int>(size.width), static_cast<unsigned int>(size.height)};
  serialize_size(ar, stored);
  if (ar.loading) size = {dimension(stored.sx), dimension(stored.sy)};
}

void serialize_body(archive& ar, PixelAspectRatio& ratio) {
  serialize_attribute<std::int32_t>(ar, "num", ratio.num);
  serialize_attribute<std::uint32_t>(ar, "den", ratio.den);
}

}  // namespace xml
