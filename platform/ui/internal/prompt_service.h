#pragma once
// Inside the layer: how prompts reach the UI thread. A box asked for on another thread waits in
// a queue that the UI thread serves in every loop and inside its blocking waits; inside those it
// serves them restricted: only the box takes input, and nothing else of the program runs.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/ui/environment.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"
#include "platform/win32/waitable.h"

namespace ui::detail {

using scripted_answer = PromptAnswers::Answer;
// How the installed answers answer a prompt; empty when the person at the screen does.
using script = std::optional<scripted_answer>;

// Between Qt's start and end, on the UI thread: boxes are served; at the end the boxes still
// waiting get the answer that changes nothing.
void open_prompts();
void close_prompts();
[[nodiscard]] bool on_ui_thread();

// From any thread: the answer the UI thread gives (shows the box there, or on the UI thread at
// once); the unattended answer when no UI thread serves boxes.
int ask_ui_thread(test::Prompt& prompt, const script& scripted);
// UI thread: serves the worker threads' boxes that wait; true when one was served.
bool serve_worker_prompts(bool restricted);
[[nodiscard]] bool worker_prompts_waiting();
// The UI thread's blocking wait: serves worker boxes, restricted, until `object` is signalled.
bool hooked_wait(win32::waitable& object, std::uint32_t timeout_ms);

// Shows the box on the UI thread, its owner disabled meanwhile; a script's answer is given from
// inside the box's loop.
int show_box(test::Prompt& prompt, const script& scripted, bool restricted);
[[nodiscard]] int unattended_answer(BoxButtons buttons);


}  // namespace ui::detail
