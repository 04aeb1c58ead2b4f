#pragma once
// Inside the harness: what Start and Reset do to its parts.

namespace ui::harness {

// The scripted answers take the place of a user's.
void install_prompt_script();
// No expectation, no history, the scripted dialogs again.
void reset_prompts();
// The clipboard closed and its store empty, no other process's window, no step to fail.
void reset_fakes();

}  // namespace ui::harness
