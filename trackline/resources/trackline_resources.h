#pragma once
// The trackline library's resource module: its zoom buttons' and slider's glyphs.
#include "platform/ui/resource_module.h"

namespace trackline {

const ui::ResourceModule& TracklineResources();

}  // namespace trackline
