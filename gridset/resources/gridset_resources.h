#pragma once
// The property editor library's resource module. It holds nothing yet: the editor's widgets
// look their names up here (without case), never in the application's module.
#include "platform/ui/resource_module.h"

namespace gridset {

const ui::ResourceModule& GridsetResources();

}  // namespace gridset
