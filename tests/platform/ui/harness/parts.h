#pragma once
// Inside the harness: what Start and Reset do to its parts, and the stand-ins it installs for
// the layer's surroundings.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/environment.h"

class QWidget;

namespace ui::harness {

// Installs the manual clock, the scripted answers, the in-process clipboard, the supervisor that
// fails tests and, on the offscreen platform, a desktop of scripted other windows.
void install_fakes(std::function<void(const std::string&)> fail);
// The clock at 0, the default time limit, no command logged, the clipboard closed and its store
// empty, no other process's window, no step to fail.
void reset_fakes();

[[nodiscard]] std::uint64_t manual_now();
void set_manual_now(std::uint64_t ms);
void set_loop_limit(std::uint64_t ms);
// Fails the running test, as the layer's faults do.
void report_failure(const std::string& text);
std::function<void(const std::string&)> exchange_failure_handler(std::function<void(const std::string&)> fail);

// The scripted answers take the place of a user's.
std::shared_ptr<PromptAnswers> prompt_answers();
// No expectation, no history.
void reset_prompts();

// The key `vk` through Qt into `target`, with FSHIFT, FCONTROL and FALT held as `flags`: pressed
// (the modifiers' own keys first), released (theirs last) or both, Qt's handling of it done on
// return and the layer's messages it brings left queued. False when there is no target or Qt
// has no such key.
enum class key_action { press, release, click };
bool key_to(QWidget* target, unsigned vk, unsigned flags, key_action action);

}  // namespace ui::harness
