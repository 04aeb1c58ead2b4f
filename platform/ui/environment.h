#pragma once
// What the window layer takes from its surroundings and a test replaces: the clock, who answers
// prompts, the clipboard's store, the desktop's other windows, and whoever supervises its loops.
// The program runs on the real ones, there from the start; the test harness installs its own once
// when it starts. The code between them is the same for both.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/command.h"
#include "platform/ui/desktop.h"
#include "platform/ui/export.h"
#include "platform/ui/prompter.h"

namespace ui {

class Menu;

class TWUI_API Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds from the clock's start, as timers and message times count them.
  virtual std::uint64_t Now() = 0;
  virtual void Sleep(unsigned ms) = 0;
};

// Who answers a prompt. The prompt always shows with its own modal loop and keys; an answer given
// here is applied from inside that loop, as a user's would be.
class TWUI_API PromptAnswers {
 public:
  using Answer = std::function<int(const test::Prompt&)>;
  using FileAnswer = std::function<std::optional<test::FileAnswer>(const test::Prompt&)>;
  using MenuAnswer = std::function<unsigned(const Menu&)>;
  virtual ~PromptAnswers() = default;
  // On the asking thread as the prompt comes: empty when the person at the screen answers it.
  // An empty function refuses it: a message box is not shown and answers at once what changes
  // nothing (Cancel, OK in an OK box); other prompts show and are cancelled.
  virtual std::optional<Answer> AnswerTo(const test::Prompt& prompt) = 0;
  // For each try at closing a file dialog; an empty function cancels it.
  virtual std::optional<FileAnswer> FileAnswerTo(const test::Prompt& prompt) = 0;
  // The item chosen from a popup menu (0 for none).
  virtual std::optional<MenuAnswer> MenuAnswerTo(const Menu& menu) = 0;
  // Once the prompt has closed, with its answer.
  virtual void Answered(const test::Prompt& prompt) = 0;
};

// The steps of putting text on the clipboard that can be refused.
enum class ClipboardStep { open, set_text };

// Where the clipboard's text is kept.
class TWUI_API ClipboardStore {
 public:
  virtual ~ClipboardStore() = default;
  // False when the clipboard refuses the step (another program holds it).
  virtual bool Allows(ClipboardStep step) = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual std::string Text() = 0;
};

// The top-level windows of the screen as the display shows them.
class TWUI_API Desktop {
 public:
  virtual ~Desktop() = default;
  // Topmost first, given the program's own shown windows, the last made first.
  virtual std::vector<TopLevelWindow> Windows(std::vector<TopLevelWindow> own) = 0;
  // Another process's window to the front; false with errno set when refused.
  virtual bool Raise(std::uint32_t native) = 0;
};

// Who watches the layer's loops: how long one may run, where a fault with no caller to tell goes,
// and the commands dispatched.
class TWUI_API Supervisor {
 public:
  virtual ~Supervisor() = default;
  // The real time after which a loop or wait gives up and fails; empty: as long as it takes.
  virtual std::optional<std::uint64_t> LoopLimitMs() = 0;
  virtual void Fail(const std::string& text) = 0;
  virtual void Dispatched(const CommandRecord& command) = 0;
};

// The display's clipboard, the store the program starts with.
TWUI_API std::shared_ptr<ClipboardStore> SystemClipboard();

// Replace the real ones, for the rest of the process; on the UI thread before the layer runs.
TWUI_API void Install(std::shared_ptr<Clock> clock);
TWUI_API void Install(std::shared_ptr<PromptAnswers> answers);
TWUI_API void Install(std::shared_ptr<ClipboardStore> store);
TWUI_API void Install(std::shared_ptr<Desktop> desktop);
TWUI_API void Install(std::shared_ptr<Supervisor> supervisor);

}  // namespace ui
