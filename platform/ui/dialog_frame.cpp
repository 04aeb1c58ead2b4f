// A dialog's Qt frame, what its items send, and the frames by window id.
#include <QAbstractButton>
#include <QWindow>

#include <chrono>
#include <map>

#include "platform/ui/internal/dialog_impl.h"
#include "platform/ui/internal/qt_host.h"
#include "platform/ui/internal/ui_state.h"
#include "platform/ui/internal/window_impl.h"
#include "platform/ui/internal/window_registry.h"
#include "platform/ui/internal/window_widget.h"
#include "platform/ui/message_box.h"

namespace ui::detail {
namespace {

// Items' notifications being handled: a frame ended inside one may only be deleted later.
int notifying = 0;

// The frames of dialogs, by id (UI thread).
std::map<window_id, QPointer<QWidget>>& frames() {
  static std::map<window_id, QPointer<QWidget>> instance;
  return instance;
}

}  // namespace

dialog_frame::dialog_frame(Dialog& dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {}

void dialog_frame::reject() { notify(dialog_, IDCANCEL, BN_CLICKED); }

bool inside_notification() { return notifying > 0; }

void notify(Dialog& dialog, unsigned id, unsigned code) {
  ++notifying;
  guarded([&dialog, id, code] { dialog.OnCommand(id, code); });
  --notifying;
}

QWidget* dialog_impl::item(unsigned id) const {
  if (frame.isNull()) return nullptr;
  const auto found = items.find(id);
  return found == items.end() ? nullptr : found->second.data();
}

}  // namespace ui::detail

void ui::Dialog::ClickItem(unsigned id) {
  detail::dialog_impl* impl = detail::dialog_impl::of(*this);
  if (impl == nullptr || impl->frame.isNull()) return;
  if (auto* button = qobject_cast<QAbstractButton*>(impl->item(id)))
    button->click();
  else if (id == IDCANCEL)
    impl->frame->reject();
  else if (impl->item(id) == nullptr)
    detail::notify(*this, id, BN_CLICKED);
}

namespace ui::detail {

void paint_now(QWidget& frame) {
  const QPointer<QWidget> shown(&frame);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  const auto exposed = [&] { return shown.isNull() || (shown->windowHandle() != nullptr && shown->windowHandle()->isExposed()); };
  while (!exposed() && std::chrono::steady_clock::now() < deadline) qt_process(true, 10);
  if (!shown.isNull()) shown->repaint();
}

QWidget* widget_of(window_id id) {
  if (Window* window = FromId(id)) return window_impl::of(*window).widget;
  const auto found = frames().find(id);
  return found == frames().end() ? nullptr : found->second.data();
}

window_id register_frame(QWidget* frame) {
  const window_id id = new_window_id();
  frames()[id] = frame;
  return id;
}

void unregister_frame(window_id id) { frames().erase(id); }

}  // namespace ui::detail
