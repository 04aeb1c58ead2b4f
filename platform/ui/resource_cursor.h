#pragma once
// Cursors drawn by the program: a resource picture with its mask and hot spot.
#include "platform/ui/cursor.h"
#include "platform/ui/export.h"
#include "platform/ui/resource_module.h"

namespace ui {

// Shows the picture as the cursor (GetCursor then answers Cursor::resource) and answers the
// cursor it replaced. The picture is copied.
TWUI_API Cursor SetResourceCursor(const Picture& cursor);
// The picture of the resource cursor last set; null before one was.
TWUI_API const Picture* GetResourceCursor();

}  // namespace ui
