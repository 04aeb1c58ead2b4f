#pragma once
// The resource module the framework's glyphs load from. Every library that links the framework
// (the application, the trackline library) has its own copy of this setting and names its own
// module here when it starts.
#include "platform/ui/resource_module.h"

namespace MyFC {

void SetResourceModule(const ui::ResourceModule* module);
// Null until set.
[[nodiscard]] const ui::ResourceModule* GetResourceModule();

}  // namespace MyFC
