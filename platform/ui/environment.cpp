// The parts of the layer's surroundings in use: the real ones until a test installs its own.
#include "platform/ui/internal/installed.h"

namespace ui::detail {
namespace {

struct surroundings {
  std::shared_ptr<Clock> clock = real_clock();
  std::shared_ptr<PromptAnswers> answers = person_at_the_screen();
  std::shared_ptr<ClipboardStore> clipboard = SystemClipboard();
  std::shared_ptr<Desktop> desktop = display_desktop();
  std::shared_ptr<Supervisor> supervisor = unsupervised();
};

surroundings& installed() {
  static surroundings instance;
  return instance;
}

}  // namespace

Clock& clock() { return *installed().clock; }
PromptAnswers& answers() { return *installed().answers; }
ClipboardStore& clipboard_store() { return *installed().clipboard; }
Desktop& desktop() { return *installed().desktop; }
Supervisor& supervisor() { return *installed().supervisor; }

}  // namespace ui::detail

namespace ui {

void Install(std::shared_ptr<Clock> clock) { detail::installed().clock = std::move(clock); }
void Install(std::shared_ptr<PromptAnswers> answers) { detail::installed().answers = std::move(answers); }
void Install(std::shared_ptr<ClipboardStore> store) { detail::installed().clipboard = std::move(store); }
void Install(std::shared_ptr<Desktop> desktop) { detail::installed().desktop = std::move(desktop); }
void Install(std::shared_ptr<Supervisor> supervisor) { detail::installed().supervisor = std::move(supervisor); }

}  // namespace ui
