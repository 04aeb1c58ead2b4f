// The scripted answers and the history of prompts of tests. Prompts come from any thread.
#include <deque>
#include <mutex>

#include "platform/ui/environment.h"
#include "platform/ui/popup_menu.h"
#include "tests/platform/ui/harness/parts.h"
#include "tests/platform/ui/harness/prompts.h"

namespace ui::harness {
namespace {

struct expectation {
  test::PromptMatcher matches;
  PromptAnswers::Answer answer;          // of every kind but a file dialog
  PromptAnswers::FileAnswer file_answer;  // of a file dialog
};

struct script {
  std::mutex lock;
  std::deque<expectation> expected;
  std::deque<PromptAnswers::MenuAnswer> popups;
  std::vector<test::Prompt> history;
};

script& the_script() {
  static script instance;
  return instance;
}

// The expectation that matches, taken; empty, with the test failed, when none does.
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

// The test's answers. A prompt it did not expect still shows, and gets the answer that changes
// nothing.
class scripted_answers final : public PromptAnswers {
 public:
  std::optional<Answer> AnswerTo(const test::Prompt& prompt) override {
    auto taken = take(prompt);
    if (!taken) return Answer{};
    if (!taken->answer) report_failure("a file dialog's answer was given to \"" + prompt.text + "\"");
    return std::move(taken->answer);
  }

  std::optional<FileAnswer> FileAnswerTo(const test::Prompt& prompt) override {
    auto taken = take(prompt);
    if (!taken) return FileAnswer{};
    if (!taken->file_answer)
      report_failure("file dialog \"" + prompt.caption + "\" was given the answer of another kind of prompt");
    return std::move(taken->file_answer);
  }

  std::optional<MenuAnswer> MenuAnswerTo(const Menu&) override {
    std::lock_guard hold(the_script().lock);
    auto& popups = the_script().popups;
    if (popups.empty()) {
      report_failure("a popup menu that the test did not expect was shown");
      return MenuAnswer{};
    }
    MenuAnswer answer = std::move(popups.front());
    popups.pop_front();
    return answer;
  }

  void Answered(const test::Prompt& prompt) override {
    std::lock_guard hold(the_script().lock);
    the_script().history.push_back(prompt);
  }
};

}  // namespace

std::shared_ptr<PromptAnswers> prompt_answers() { return std::make_shared<scripted_answers>(); }

void reset_prompts() {
  std::lock_guard hold(the_script().lock);
  the_script().expected.clear();
  the_script().popups.clear();
  the_script().history.clear();
}

}  // namespace ui::harness

namespace ui::test {

using harness::the_script;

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
  std::lock_guard hold(the_script().lock);
  the_script().expected.push_back({std::move(matches), std::move(answer), nullptr});
}

void ExpectFileDialog(PromptMatcher matches, std::optional<FileAnswer> answer) {
  ExpectFileDialog(std::move(matches), [answer](const Prompt&) { return answer; });
}

void ExpectFileDialog(PromptMatcher matches, std::function<std::optional<FileAnswer>(const Prompt&)> answer) {
  std::lock_guard hold(the_script().lock);
  the_script().expected.push_back({std::move(matches), nullptr, std::move(answer)});
}

PromptMatcher CaptionIs(std::string caption) {
  return [caption = std::move(caption)](const Prompt& prompt) { return prompt.caption == caption; };
}

PromptMatcher KindIs(PromptKind kind) {
  return [kind](const Prompt& prompt) { return prompt.kind == kind; };
}

std::vector<Prompt> PromptHistory() {
  std::lock_guard hold(the_script().lock);
  return the_script().history;
}

void ExpectPopupMenu(std::function<unsigned(const Menu&)> answer) {
  std::lock_guard hold(the_script().lock);
  the_script().popups.push_back(std::move(answer));
}

bool AllPromptsCame() {
  std::lock_guard hold(the_script().lock);
  const bool all = the_script().expected.empty() && the_script().popups.empty();
  the_script().expected.clear();
  the_script().popups.clear();
  return all;
}

}  // namespace ui::test
