#include "platform/ui/internal/dialog_loop.h"

#include <QDialog>

#include "platform/ui/internal/loop.h"
#include "platform/ui/internal/loop_state.h"
#include "platform/ui/internal/qt_host.h"
#include "platform/ui/internal/ui_state.h"

namespace ui::detail {
namespace {

bool wait_restricted(const bool& finished) {
  const std::uint64_t started = real_ms();
  while (!finished) {
    if (past_limit(started, "a dialog went on longer than its time limit")) return false;
    qt_process(true, within_limit(started, std::nullopt));
  }
  return true;
}

bool pump(const bool& finished, const std::function<bool()>& abandoned) {
  const loop_scope loop;
  dispatch_until([&] { return finished || (abandoned && abandoned()); }, real_ms());
  return finished;
}

}  // namespace

bool run_dialog(QDialog& dialog, bool restricted, const std::function<bool()>& abandoned) {
  bool finished = false;
  bool destroyed = false;  // with its parent window, by program code that ran meanwhile
  const auto on_finished = QObject::connect(&dialog, &QDialog::finished, [&finished](int) { finished = true; });
  const auto on_destroyed =
      QObject::connect(&dialog, &QObject::destroyed, [&finished, &destroyed] { finished = destroyed = true; });
  dialog.setWindowModality(restricted || dialog.parentWidget() == nullptr ? Qt::ApplicationModal : Qt::WindowModal);
  dialog.show();
  const bool ended = restricted ? wait_restricted(finished) : pump(finished, abandoned);
  take_modifier_keys_from_qt();
  if (destroyed) return false;
  QObject::disconnect(on_finished);  // the flags live no longer than this call
  QObject::disconnect(on_destroyed);
  if (!ended) dialog.hide();
  return ended;
}

owner_disabled::owner_disabled(window_id owner) : id(owner), window(FromId(owner)), reenable(window != nullptr && window->IsWindowEnabled()) {
  if (window != nullptr) window->EnableWindow(false);
}

owner_disabled::~owner_disabled() {
  if (reenable && FromId(id) == window) window->EnableWindow(true);
}

}  // namespace ui::detail
