#pragma once
// Inside the test harness: what it installs in place of the layer's real surroundings.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/environment.h"

namespace ui::detail {

// Installs the manual clock, the scripted answers, the in-process clipboard, the supervisor that
// fails tests and, on the offscreen platform, a desktop of scripted other windows.
void install_fakes(std::function<void(const std::string&)> fail);
// Between tests: the clock at 0, the default time limit, the clipboard, desktop and script empty.
void reset_fakes();

std::uint64_t manual_now();
void set_manual_now(std::uint64_t ms);
void set_loop_limit(std::uint64_t ms);
std::function<void(const std::string&)> exchange_failure_handler(std::function<void(const std::string&)> fail);

// The scripted answers to prompts (prompt_script.cpp).
std::shared_ptr<PromptAnswers> script_answers();
void reset_prompts();

}  // namespace ui::detail
