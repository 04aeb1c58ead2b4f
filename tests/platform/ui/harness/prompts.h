#pragma once
// The harness's answers to the prompts the layer shows (message boxes, colour, file and modal
// dialogs, popup menus), the history of those answered, and the waits that serve worker threads'
// prompts.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"
#include "platform/win32/waitable.h"

namespace ui::test {

using PromptMatcher = std::function<bool(const Prompt&)>;

// A matcher of the prompt's text: equal to it, or containing it.
PromptMatcher TextIs(std::string text);
PromptMatcher TextContains(std::string text);

// The answer to the first coming prompt that `matches`, used once. The prompt shows as it does to
// a user; the answer is given from inside its loop, pressing its button. A callable answer runs
// on the UI thread while the prompt shows (its owner disabled). A message box that no
// expectation matches fails the test at once, on the asking thread, and is answered Cancel (OK in
// an OK box); another prompt fails it and is cancelled. A modal dialog's answer is the command
// pressed once the callable has done its part; an answer that leaves it open fails the test,
// unless it is LeaveOpen.
void ExpectPrompt(PromptMatcher matches, int answer);
void ExpectPrompt(PromptMatcher matches, std::function<int(const Prompt&)> answer);
void ExpectFileDialog(PromptMatcher matches, std::optional<FileAnswer> answer);
void ExpectFileDialog(PromptMatcher matches, std::function<std::optional<FileAnswer>(const Prompt&)> answer);
// A matcher of the caption (a dialog's title) and of the kind.
PromptMatcher CaptionIs(std::string caption);
PromptMatcher KindIs(PromptKind kind);

// Every prompt answered since the last Reset, in the order answered. AllPromptsCame (with the
// popup menus) tells whether every expected prompt came.
std::vector<Prompt> PromptHistory();

// The answer to the next popup menu: a callable that sees the menu and gives the id chosen (0:
// dismissed); the menu shows and the choice is made on it with the keys, from inside its loop. A
// popup that nothing expects fails the test and is dismissed.
void ExpectPopupMenu(std::function<unsigned(const Menu&)> answer);
// Whether every expected prompt (popup menus and boxes) came; the expectations are dropped.
bool AllPromptsCame();

// Dispatches messages, serving worker prompts, until `condition` holds; false (and a failure)
// at the deadline.
bool WaitFor(const std::function<bool()>& condition);
// Blocks as the UI thread's blocking waits do, serving only worker prompts, until `object` is
// signalled; false (and a failure) at the deadline.
bool Hold(win32::waitable& object);

}  // namespace ui::test
