#pragma once
// Inside the layer: how prompts reach the UI thread. A box asked for on another thread waits in
// a queue that the UI thread serves in every loop and inside its blocking waits; inside those it
// serves them restricted: only the box takes input, and nothing else of the program runs.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/ui/export.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"
#include "platform/win32/waitable.h"

namespace ui::detail {

using scripted_answer = std::function<int(const test::Prompt&)>;
using scripted_file = std::function<std::optional<test::FileAnswer>(const test::Prompt&)>;
using scripted_popup = std::function<unsigned(const Menu&)>;

// Between Qt's start and end, on the UI thread: boxes are served; at the end the boxes still
// waiting get the answer that changes nothing.
void open_prompts();
void close_prompts();
[[nodiscard]] bool on_ui_thread();

// From any thread: the answer the UI thread gives (shows the box there, or on the UI thread at
// once); the unattended answer when no UI thread serves boxes.
int ask_ui_thread(test::Prompt& prompt, const scripted_answer& scripted);
// UI thread: serves the worker threads' boxes that wait; true when one was served.
bool serve_worker_prompts(bool restricted);
[[nodiscard]] bool worker_prompts_waiting();
// The UI thread's blocking wait: serves worker boxes, restricted, until `object` is signalled.
bool hooked_wait(win32::waitable& object, std::uint32_t timeout_ms);

// Shows the box on the UI thread: its owner disabled meanwhile, and in test mode the scripted
// answer given (through the real dialog when the harness asks for one).
int show_box(test::Prompt& prompt, const scripted_answer& scripted, bool restricted);
[[nodiscard]] int unattended_answer(BoxButtons buttons);

// Test mode: what answers the prompts instead of a user, installed by the harness (none in
// the program). Asked on the UI thread and on the threads that ask for boxes.
class prompt_script {
 public:
  virtual ~prompt_script() = default;
  // The expectation that matches, taken; empty (and the test failed) when none does.
  virtual std::optional<scripted_answer> take(const test::Prompt& prompt) = 0;
  virtual std::optional<scripted_file> take_file(const test::Prompt& prompt) = 0;
  // The answer to the next popup menu; empty (and the test failed) when none is expected.
  virtual std::optional<scripted_popup> take_popup() = 0;
  virtual void record(const test::Prompt& prompt) = 0;
  // The real Qt dialogs and popup menus shown, the scripted answer given through them.
  [[nodiscard]] virtual bool real_dialogs() = 0;
};
TWUI_API void install_prompt_script(prompt_script* script);

// The installed script's answers; without a script, none.
std::optional<scripted_answer> take_expectation(const test::Prompt& prompt);
std::optional<scripted_file> take_file_expectation(const test::Prompt& prompt);
std::optional<scripted_popup> take_popup_expectation();
void record_prompt(const test::Prompt& prompt);
[[nodiscard]] bool real_dialogs();

}  // namespace ui::detail
