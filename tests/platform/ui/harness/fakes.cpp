#include "tests/platform/ui/harness/fakes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTextBrowser>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iostream>
#include <set>
#include <utility>

#include "platform/ui/clipboard.h"
#include "tests/platform/ui/harness/parts.h"
#include "tests/platform/ui/harness/test.h"

namespace ui::harness {
namespace {

constexpr std::uint64_t default_loop_limit_ms = 10000;

// Time moves only when the test moves it.
class manual_clock final : public Clock {
 public:
  std::uint64_t Now() override { return now; }
  void Sleep(unsigned ms) override { now += ms; }
  std::uint64_t now = 0;
};

// Fails the running test for every fault of the layer, and for a loop running longer than the
// limit instead of letting it hang; keeps the commands dispatched.
class test_supervisor final : public Supervisor {
 public:
  std::optional<std::uint64_t> LoopLimitMs() override { return limit_ms; }
  void Fail(const std::string& text) override {
    if (fail)
      fail(text);
    else
      std::cerr << "ui: " << text << '\n';
  }
  void Dispatched(const CommandRecord& command) override { commands.push_back(command); }

  std::uint64_t limit_ms = default_loop_limit_ms;
  std::function<void(const std::string&)> fail;
  std::vector<CommandRecord> commands;
};

// The clipboard of one test: a store of its own, or Qt's when the test asks for it, and the steps
// the test told to fail.
class test_clipboard final : public ClipboardStore {
 public:
  bool Allows(ClipboardStep step) override { return failing.erase(step) == 0; }
  void SetText(const std::string& text) override { real ? qt->SetText(text) : void(store = text); }
  std::string Text() override { return real ? qt->Text() : store; }

  std::shared_ptr<ClipboardStore> qt = SystemClipboard();
  bool real = false;
  std::string store;
  std::set<ClipboardStep> failing;
};

// Other processes' windows as the test names them, below the program's own.
class scripted_desktop final : public Desktop {
 public:
  std::vector<TopLevelWindow> Windows(std::vector<TopLevelWindow> own) override {
    own.insert(own.end(), others.begin(), others.end());
    return own;
  }

  bool Raise(std::uint32_t native) override {
    const auto found = std::find_if(others.begin(), others.end(), [native](const TopLevelWindow& w) { return w.native == native; });
    errno = found == others.end() ? ENOENT : refusal;
    if (errno != 0) return false;
    std::rotate(others.begin(), found, found + 1);
    return true;
  }

  std::vector<TopLevelWindow> others;
  int refusal = 0;
};

struct harness_fakes {
  std::shared_ptr<manual_clock> clock = std::make_shared<manual_clock>();
  std::shared_ptr<test_supervisor> supervisor = std::make_shared<test_supervisor>();
  std::shared_ptr<test_clipboard> clipboard = std::make_shared<test_clipboard>();
  std::shared_ptr<scripted_desktop> desktop = std::make_shared<scripted_desktop>();
};

harness_fakes& fakes() {
  static harness_fakes instance;
  return instance;
}

// The manual's window: the one top-level text browser the layer shows.
const QTextBrowser* help_window() {
  for (const QWidget* top : QApplication::topLevelWidgets())
    if (const auto* browser = qobject_cast<const QTextBrowser*>(top)) return browser;
  return nullptr;
}

}  // namespace

void install_fakes(std::function<void(const std::string&)> fail) {
  fakes().supervisor->fail = std::move(fail);
  Install(std::shared_ptr<Clock>(fakes().clock));
  Install(std::shared_ptr<Supervisor>(fakes().supervisor));
  Install(std::shared_ptr<ClipboardStore>(fakes().clipboard));
  Install(prompt_answers());
  // Under a real display the desktop is the display's.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) Install(std::shared_ptr<Desktop>(fakes().desktop));
}

void reset_fakes() {
  fakes().clock->now = 0;
  Install(std::shared_ptr<Clock>(fakes().clock));
  fakes().supervisor->limit_ms = default_loop_limit_ms;
  fakes().supervisor->commands.clear();
  fakes().clipboard->real = false;
  fakes().clipboard->store.clear();
  fakes().clipboard->failing.clear();
  fakes().desktop->others.clear();
  fakes().desktop->refusal = 0;
}

std::uint64_t manual_now() { return fakes().clock->now; }
void set_manual_now(std::uint64_t ms) { fakes().clock->now = ms; }
void set_loop_limit(std::uint64_t ms) { fakes().supervisor->limit_ms = ms; }
void report_failure(const std::string& text) { fakes().supervisor->Fail(text); }

std::function<void(const std::string&)> exchange_failure_handler(std::function<void(const std::string&)> fail) {
  return std::exchange(fakes().supervisor->fail, std::move(fail));
}

}  // namespace ui::harness

namespace ui::test {

const std::vector<CommandRecord>& CommandLog() { return harness::fakes().supervisor->commands; }
void ClearCommandLog() { harness::fakes().supervisor->commands.clear(); }

void UseClock(std::shared_ptr<Clock> clock) { Install(std::move(clock)); }

void FailClipboard(ClipboardStep step) { harness::fakes().clipboard->failing.insert(step); }
bool ClipboardIsOpen() { return Clipboard::IsOpen(); }
std::string ClipboardText() { return harness::fakes().clipboard->Text(); }
void UseRealClipboard(bool real) { harness::fakes().clipboard->real = real; }

void SetOtherWindows(std::vector<std::string> titles, int refusal) {
  auto& desktop = *harness::fakes().desktop;
  desktop.others.clear();
  std::uint32_t native = 1;
  for (std::string& title : titles) desktop.others.push_back({0, native++, std::move(title)});
  desktop.refusal = refusal;
}

std::string HelpWindowSource() { return harness::help_window() ? harness::help_window()->source().toString().toStdString() : std::string(); }
std::string HelpWindowTitle() { return harness::help_window() ? harness::help_window()->windowTitle().toStdString() : std::string(); }
std::string HelpWindowText() { return harness::help_window() ? harness::help_window()->toPlainText().toStdString() : std::string(); }
bool HelpWindowShown() { return harness::help_window() != nullptr && harness::help_window()->isVisible(); }

}  // namespace ui::test
