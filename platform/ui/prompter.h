#pragma once
// The test seam of every prompt the layer shows (message boxes, colour, file and modal dialogs,
// and popup menus through their own call): scripted answers, a history, and the waits that serve
// worker threads' prompts.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/export.h"
#include "platform/ui/message_box.h"
#include "platform/win32/waitable.h"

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

using PromptMatcher = std::function<bool(const Prompt&)>;

// A matcher of the prompt's text: equal to it, or containing it.
TWUI_API PromptMatcher TextIs(std::string text);
TWUI_API PromptMatcher TextContains(std::string text);

// The answer to the first coming prompt that `matches`, used once. The prompt shows as it does to
// a user; the answer is given from inside its loop, pressing its button. A callable answer runs
// on the UI thread while the prompt shows (its owner disabled). A prompt that no expectation
// matches fails the test at once, on the asking thread, and is answered Cancel (OK in an OK box).
// A modal dialog's answer is the command pressed once the callable has done its part; an answer
// that leaves it open fails the test, unless it is LeaveOpen.
TWUI_API void ExpectPrompt(PromptMatcher matches, int answer);
TWUI_API void ExpectPrompt(PromptMatcher matches, std::function<int(const Prompt&)> answer);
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
TWUI_API void ExpectFileDialog(PromptMatcher matches, std::optional<FileAnswer> answer);
TWUI_API void ExpectFileDialog(PromptMatcher matches, std::function<std::optional<FileAnswer>(const Prompt&)> answer);
// A matcher of the caption (a dialog's title) and of the kind.
TWUI_API PromptMatcher CaptionIs(std::string caption);
TWUI_API PromptMatcher KindIs(PromptKind kind);

// Every prompt answered since the last Reset, in the order answered. AllPromptsCame (with the
// popup menus) tells whether every expected prompt came.
TWUI_API std::vector<Prompt> PromptHistory();

// Dispatches messages, serving worker prompts, until `condition` holds; false (and a failure)
// at the deadline.
TWUI_API bool WaitFor(const std::function<bool()>& condition);
// Blocks as the UI thread's blocking waits do, serving only worker prompts, until `object` is
// signalled; false (and a failure) at the deadline.
TWUI_API bool Hold(win32::waitable& object);

}  // namespace ui::test
