#include "tests/platform/ui/harness/fakes.h"

#include <QApplication>
#include <QClipboard>
#include <QTextBrowser>

#include <cstdint>
#include <utility>

#include "platform/ui/internal/clipboard_state.h"
#include "platform/ui/internal/desktop_script.h"
#include "tests/platform/ui/harness/parts.h"

namespace ui::test {
namespace {

// The manual's window: the one top-level text browser the layer shows.
const QTextBrowser* help_window() {
  for (const QWidget* top : QApplication::topLevelWidgets())
    if (const auto* browser = qobject_cast<const QTextBrowser*>(top)) return browser;
  return nullptr;
}

}  // namespace

void FailClipboard(ClipboardStep step) {
  detail::clip().failing.insert(step == ClipboardStep::open ? detail::clipboard_step::open : detail::clipboard_step::set_text);
}
bool ClipboardIsOpen() { return detail::clip().open; }

std::string ClipboardText() {
  return detail::clip().real ? QGuiApplication::clipboard()->text().toStdString() : detail::clip().store;
}

void UseRealClipboard(bool real) { detail::clip().real = real; }

void SetOtherWindows(std::vector<std::string> titles, int refusal) {
  detail::desktop_script().others.clear();
  std::uint32_t native = 1;
  for (std::string& title : titles) detail::desktop_script().others.push_back({0, native++, std::move(title)});
  detail::desktop_script().refusal = refusal;
}

std::string HelpWindowSource() { return help_window() ? help_window()->source().toString().toStdString() : std::string(); }
std::string HelpWindowTitle() { return help_window() ? help_window()->windowTitle().toStdString() : std::string(); }

}  // namespace ui::test

namespace ui::harness {

void reset_fakes() {
  detail::clip() = {};
  detail::desktop_script() = {};
}

}  // namespace ui::harness
