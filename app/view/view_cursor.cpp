#include "app/view/view_cursor.h"

#include "app/resources/app_resources.h"
#include "platform/ui/resource_cursor.h"

void SetViewCursor(std::string_view name) {
  if (const ui::Picture* cursor = app::AppResources().LoadCursor(name)) ui::SetResourceCursor(*cursor);
}
