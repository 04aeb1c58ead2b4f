#include "app/view/change_cursor_message.h"

#include <memory>

#include "platform/ui/cursor.h"

void ChangeCursorMessage::Execute() {
  // One wait cursor at most, however many busy messages arrive before the idle one.
  static std::unique_ptr<ui::WaitCursor> wait;
  if (busy_ && !wait) {
    wait = std::make_unique<ui::WaitCursor>();
  } else if (!busy_) {
    wait.reset();
  }
}
