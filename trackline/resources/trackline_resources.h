#pragma once
// The trackline library's resource module: the glyphs of its buttons, slider and strips.
#include "platform/ui/resource_module.h"

namespace trackline {

const ui::ResourceModule& TracklineResources();

}  // namespace trackline
