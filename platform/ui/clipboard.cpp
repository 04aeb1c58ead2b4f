#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <optional>
#include <set>

#include "platform/ui/ui_state.h"

namespace ui {
namespace {

// UI thread only, as the program opens the clipboard from its commands.
struct clipboard_state {
  bool open = false;
  std::optional<std::string> pending;  // emptied (empty text) or set, until Close
  bool emptied = false;
  std::string store;                   // the clipboard of tests
  bool real = false;                   // tests: Qt's clipboard instead of the store
  std::set<test::ClipboardStep> failing;
};

clipboard_state& clip() {
  static clipboard_state instance;
  return instance;
}

bool injected_failure(test::ClipboardStep step) { return clip().failing.erase(step) > 0; }

bool uses_qt() { return !detail::state().test_mode || clip().real; }

void publish(const std::string& text) {
  if (uses_qt())
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  else
    clip().store = text;
}

}  // namespace

bool Clipboard::Open(window_id) {
  if (clip().open || injected_failure(test::ClipboardStep::open)) return false;
  clip().open = true;
  clip().pending.reset();
  clip().emptied = false;
  return true;
}

bool Clipboard::Empty() {
  if (!clip().open) return false;
  clip().emptied = true;
  clip().pending.reset();
  return true;
}

bool Clipboard::SetText(const std::string& text) {
  if (!clip().open || injected_failure(test::ClipboardStep::set_text)) return false;
  clip().pending = text;
  return true;
}

bool Clipboard::Close() {
  if (!clip().open) return false;
  if (clip().pending)
    publish(*clip().pending);
  else if (clip().emptied)
    publish({});
  clip().open = false;
  clip().pending.reset();
  clip().emptied = false;
  return true;
}

}  // namespace ui

namespace ui::test {

void FailClipboard(ClipboardStep step) { clip().failing.insert(step); }
bool ClipboardIsOpen() { return clip().open; }

std::string ClipboardText() {
  return uses_qt() ? QGuiApplication::clipboard()->text().toStdString() : clip().store;
}

void UseRealClipboard(bool real) { clip().real = real; }

}  // namespace ui::test

namespace ui::detail {

void reset_clipboard() { clip() = {}; }

}  // namespace ui::detail
