// The scripted answers and the history of prompts in test mode. Prompts come from any thread.
#include <deque>
#include <mutex>

#include "platform/ui/internal/prompt_service.h"
#include "platform/ui/internal/ui_state.h"
#include "tests/platform/ui/harness/parts.h"
#include "tests/platform/ui/harness/prompts.h"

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
  std::deque<scripted_popup> popups;  // the UI thread's alone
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

class harness_script final : public prompt_script {
 public:
  std::optional<scripted_answer> take(const test::Prompt& prompt) override {
    auto taken = detail::take(prompt);
    if (!taken) return std::nullopt;
    if (taken->answer) return std::move(taken->answer);
    report_failure("a file dialog's answer was given to \"" + prompt.text + "\"");
    return std::nullopt;
  }

  std::optional<scripted_file> take_file(const test::Prompt& prompt) override {
    auto taken = detail::take(prompt);
    if (!taken) return std::nullopt;
    if (taken->file_answer) return std::move(taken->file_answer);
    report_failure("file dialog \"" + prompt.caption + "\" was given the answer of another kind of prompt");
    return std::nullopt;
  }

  std::optional<scripted_popup> take_popup() override {
    auto& popups = the_script().popups;
    if (popups.empty()) {
      report_failure("a popup menu that the test did not expect was shown");
      return std::nullopt;
    }
    scripted_popup answer = std::move(popups.front());
    popups.pop_front();
    return answer;
  }

  void record(const test::Prompt& prompt) override {
    std::lock_guard hold(the_script().lock);
    the_script().history.push_back(prompt);
  }

  bool real_dialogs() override {
    std::lock_guard hold(the_script().lock);
    return the_script().real;
  }
};

}  // namespace

}  // namespace ui::detail

namespace ui::harness {

void install_prompt_script() {
  static detail::harness_script script;
  detail::install_prompt_script(&script);
}

void reset_prompts() {
  std::lock_guard hold(detail::the_script().lock);
  detail::the_script().expected.clear();
  detail::the_script().popups.clear();
  detail::the_script().history.clear();
  detail::the_script().real = false;
}

}  // namespace ui::harness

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

void ExpectPopupMenu(std::function<unsigned(const Menu&)> answer) { detail::the_script().popups.push_back(std::move(answer)); }

bool AllPromptsCame() {
  std::lock_guard hold(detail::the_script().lock);
  const bool all = detail::the_script().expected.empty() && detail::the_script().popups.empty();
  detail::the_script().expected.clear();
  detail::the_script().popups.clear();
  return all;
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
