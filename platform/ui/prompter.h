#pragma once
// What the layer tells of every prompt it shows (message boxes, colour, file and modal dialogs),
// and the answers a test scripts for them.
#include <cstdint>
#include <map>
#include <string>
#include <thread>

#include "platform/ui/message_box.h"

namespace ui {
class Dialog;
struct FileDialogSpec;
}  // namespace ui

namespace ui::test {

enum class PromptKind { message_box, colour, dialog, file };

// The answer to a colour prompt that cancels it; other answers are Windows colour values.
inline constexpr int CancelColour = -1;
// The answer to a modal dialog that presses nothing: work the test posted ends it.
inline constexpr int LeaveOpen = -2;

struct Prompt {
  PromptKind kind = PromptKind::message_box;
  std::string caption;
  std::string text;
  BoxIcon icon = BoxIcon::none;
  BoxButtons buttons = BoxButtons::ok;
  window_id owner = 0;
  std::uint32_t colour = 0;  // a colour prompt's colour when shown, red in the low byte
  unsigned resource = 0;     // a dialog's template id
  Dialog* dialog = nullptr;  // a modal dialog, live while its scripted answer runs
  const FileDialogSpec* file = nullptr;  // a file dialog's request, while it is answered
  std::thread::id thread;  // the thread that asked
  int answer = 0;
};

// What the user does in a file dialog: types `name` (relative to the folder shown, or a full
// path), chooses the filter (1-based; 0 keeps it), sets the extra check boxes and presses Help
// first when asked to. Empty cancels. A name that the dialog refuses (a missing file, No to the
// overwrite question) leaves it open, and the next file expectation answers it again.
struct FileAnswer {
  std::string name;
  unsigned filter_index = 0;
  std::map<unsigned, bool> checks;
  bool read_only = false;
  bool help = false;
};

}  // namespace ui::test
