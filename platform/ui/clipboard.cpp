#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/ui/internal/clipboard_state.h"
#include "platform/ui/internal/ui_state.h"

namespace ui {
namespace {

using detail::clip;
using detail::clipboard_step;

bool injected_failure(clipboard_step step) { return clip().failing.erase(step) > 0; }

bool uses_qt() { return !detail::state().test_mode || clip().real; }

void publish(const std::string& text) {
  if (uses_qt())
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  else
    clip().store = text;
}

}  // namespace

bool Clipboard::Open(window_id) {
  if (clip().open || injected_failure(clipboard_step::open)) return false;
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
  if (!clip().open || injected_failure(clipboard_step::set_text)) return false;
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

namespace ui::detail {

clipboard_state& clip() {
  static clipboard_state instance;
  return instance;
}

}  // namespace ui::detail
