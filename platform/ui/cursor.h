#pragma once
// Mouse cursors: the system ones by name, the current one, and the nesting wait cursor.
#include "platform/ui/export.h"

namespace ui {

// `resource`: the picture last given to SetResourceCursor (resource_cursor.h).
enum class Cursor { arrow, ibeam, wait, cross, up_arrow, size_we, size_ns, size_all, no, hand, app_starting, resource, size_nwse };

// Sets the cursor shown over the program's windows; answers the previous one.
TWUI_API Cursor SetCursor(Cursor cursor);
TWUI_API Cursor GetCursor();

// While one exists the wait cursor shows, whatever SetCursor asks.
class TWUI_API WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace ui
