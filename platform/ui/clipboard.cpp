#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <optional>

#include "platform/ui/internal/installed.h"
#include "platform/ui/internal/ui_state.h"

namespace ui {
namespace {

// UI thread only, as the program opens the clipboard from its commands.
struct clipboard_state {
  bool open = false;
  std::optional<std::string> pending;  // emptied (empty text) or set, until Close
  bool emptied = false;
};

clipboard_state& clip() {
  static clipboard_state instance;
  return instance;
}

bool refused(ClipboardStep step) { return !detail::clipboard_store().Allows(step); }

// Qt's clipboard, which refuses nothing.
class qt_store final : public ClipboardStore {
 public:
  bool Allows(ClipboardStep) override { return true; }
  void SetText(const std::string& text) override { QGuiApplication::clipboard()->setText(QString::fromStdString(text)); }
  std::string Text() override { return QGuiApplication::clipboard()->text().toStdString(); }
};

}  // namespace

bool Clipboard::Open(window_id) {
  if (clip().open || refused(ClipboardStep::open)) return false;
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
  if (!clip().open || refused(ClipboardStep::set_text)) return false;
  clip().pending = text;
  return true;
}

bool Clipboard::Close() {
  if (!clip().open) return false;
  if (clip().pending)
    detail::clipboard_store().SetText(*clip().pending);
  else if (clip().emptied)
    detail::clipboard_store().SetText({});
  clip().open = false;
  clip().pending.reset();
  clip().emptied = false;
  return true;
}

bool Clipboard::IsOpen() { return clip().open; }

std::shared_ptr<ClipboardStore> SystemClipboard() { return std::make_shared<qt_store>(); }

}  // namespace ui

namespace ui::detail {

void reset_clipboard() { clip() = {}; }

}  // namespace ui::detail
