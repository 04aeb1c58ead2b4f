#include "platform/gdi/surface.h"

namespace gdi {

surface::surface(int width, int height)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

}  // namespace gdi
