// The scripted answers and the history of prompts in test mode. Prompts come from any thread.
#include <deque>
#include <mutex>

#include "platform/ui/prompt_service.h"
#include "platform/ui/ui_state.h"

namespace ui::detail {
namespace {

struct expectation {
  test::PromptMatcher matches;
  scripted_answer answer;     // of every kind but a file dialog
  scripted_file file_answer;  // of a file dialog
};

struct script {
  std::mutex lock;
  std::deque<expectation> expected;
  std::vector<test::Prompt> history;
  bool real = false;
};

script& the_script() {
  static script instance;
  return instance;
}

std::optional<expectation> take(const test::Prompt& prompt) {
  {
    std::lock_guard hold(the_script().lock);
    auto& expected = the_script().expected;
    for (auto e = expected.begin(); e != expected.end(); ++e)
      if (e->matches(prompt)) {
        expectation taken = std::move(*e);
        expected.erase(e);
        return taken;
      }
  }
  report_failure("a prompt that the test did not expect: \"" + (prompt.text.empty() ? prompt.caption : prompt.text) + "\"");
  return std::nullopt;
}

}  // namespace

std::optional<scripted_answer> take_expectation(const test::Prompt& prompt) {
  auto taken = take(prompt);
  if (!taken) return std::nullopt;
  if (taken->answer) return std::move(taken->answer);
  report_failure("a file dialog's answer was given to \"" + prompt.text + "\"");
  return std::nullopt;
}

std::optional<scripted_file> take_file_expectation(const test::Prompt& prompt) {
  auto taken = take(prompt);
  if (!taken) return std::nullopt;
  if (taken->file_answer) return std::move(taken->file_answer);
  report_failure("file dialog \"" + prompt.caption + "\" was given the answer of another kind of prompt");
  return std::nullopt;
}

void record_prompt(const test::Prompt& prompt) {
  std::lock_guard hold(the_script().lock);
  the_script().history.push_back(prompt);
}

bool real_dialogs() {
  std::lock_guard hold(the_script().lock);
  return the_script().real;
}

bool all_boxes_came() {
  std::lock_guard hold(the_script().lock);
  const bool all = the_script().expected.empty();
  the_script().expected.clear();
  return all;
}

void reset_prompts() {
  std::lock_guard hold(the_script().lock);
  the_script().expected.clear();
  the_script().history.clear();
  the_script().real = false;
}

}  // namespace ui::detail

namespace ui::test {

PromptMatcher TextIs(std::string text) {
  return [text = std::move(text)](const Prompt& prompt) { return prompt.text == text; };
}

PromptMatcher TextContains(std::string text) {
  return [text = std::move(text)](const Prompt& prompt) { return prompt.text.find(text) != std::string::npos; };
}

void ExpectPrompt(PromptMatcher matches, int answer) {
  ExpectPrompt(std::move(matches), [answer](const Prompt&) { return answer; });
}

void ExpectPrompt(PromptMatcher matches, std::function<int(const Prompt&)> answer) {
  std::lock_guard hold(detail::the_script().lock);
  detail::the_script().expected.push_back({std::move(matches), std::move(answer), nullptr});
}

void ExpectFileDialog(PromptMatcher matches, std::optional<FileAnswer> answer) {
  ExpectFileDialog(std::move(matches), [answer](const Prompt&) { return answer; });
}

void ExpectFileDialog(PromptMatcher matches, std::function<std::optional<FileAnswer>(const Prompt&)> answer) {
  std::lock_guard hold(detail::the_script().lock);
  detail::the_script().expected.push_back({std::move(matches), nullptr, std::move(answer)});
}

PromptMatcher CaptionIs(std::string caption) {
  return [caption = std::move(caption)](const Prompt& prompt) { return prompt.caption == caption; };
}

PromptMatcher KindIs(PromptKind kind) {
  return [kind](const Prompt& prompt) { return prompt.kind == kind; };
}

std::vector<Prompt> PromptHistory() {
  std::lock_guard hold(detail::the_script().lock);
  return detail::the_script().history;
}

void UseRealDialogs(bool real) {
  std::lock_guard hold(detail::the_script().lock);
  detail::the_script().real = real;
}

}  // namespace ui::test
