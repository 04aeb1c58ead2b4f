#pragma once
// What the tests of the application's controls on a root window of their own share: the
// application's glyphs, and text typed into a field's edit as a user types it.
#include <string>

#include "app/resources/app_resources.h"
#include "platform/gdi/types.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/sys_color.h"
#include "tests/platform/ui/harness/test.h"
#include "widgets/resources.h"

namespace app_testing {

// The glyphs load when the controls are made.
struct app_glyphs {
  app_glyphs() { MyFC::SetResourceModule(&app::AppResources()); }
};

// Clicks the field at the point of the root and, when an edit opened, types the text over it and
// presses Enter. False when no edit opened.
inline bool type_into_field(ui::window_id root, gdi::point at, const std::string& text) {
  ui::test::Advance(ui::GetDoubleClickTime() + 1);  // not taken for a double click
  ui::test::Click(root, at);
  const ui::window_id edit = ui::test::ShownEdit(root);
  if (edit == 0) return false;
  ui::test::PressKey(edit, ui::VK_BACK);
  ui::test::TypeKeys(edit, text);
  ui::test::PressKey(edit, ui::VK_RETURN);
  ui::test::Flush();
  return true;
}

}  // namespace app_testing
