#pragma once
// The clipboard as the program uses it: opened by a window, emptied, given text, closed. What
// Empty and SetText do takes effect at Close, which is also the thing to call after an error.
#include <string>

#include "platform/ui/export.h"
#include "platform/ui/message.h"

namespace ui {

class TWUI_API Clipboard {
 public:
  // False when it is open already, or the clipboard refuses. The owner is only named:
  // one UI thread opens it.
  static bool Open(window_id owner);
  // False when not open.
  static bool Empty();
  // False when not open, or the clipboard refuses; replaces the text to be put there.
  static bool SetText(const std::string& text);
  // Puts what was emptied and set on the clipboard; false when it was not open.
  static bool Close();
  // Whether a window holds it open, as Windows' GetOpenClipboardWindow tells.
  static bool IsOpen();
};

}  // namespace ui
