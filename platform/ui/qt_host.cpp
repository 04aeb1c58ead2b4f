#include "platform/ui/internal/qt_host.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QProxyStyle>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/ui/internal/loop_state.h"
#include "platform/ui/internal/prompt_service.h"
#include "platform/ui/internal/ui_state.h"

namespace ui::detail {
namespace {

struct qt_host {
  // Qt cannot end during static destruction: a host never stopped leaves it to the system.
  ~qt_host() {
    static_cast<void>(wake_timer.release());
    static_cast<void>(application.release());
  }

  int argc = 1;
  char name[16] = "tarnwick";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QApplication> application;
  std::unique_ptr<QTimer> wake_timer;  // ends a wait with a time-out
};

// As on Windows, a greyed menu item can be highlighted, so that the status bar shows its prompt.
class menu_style final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

qt_host& host() {
  static qt_host instance;
  return instance;
}

// Qt ends the program with exit() from inside a loop when the display goes away. The program's
// objects are in use further up the stack then, and static destruction would fault on them: the
// process ends at once instead. No code of the program calls exit() itself.
void end_at_once_inside_a_loop() {
  if (!inside_loop()) return;
  std::fflush(nullptr);
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

bool qt_start(int argc, char** argv) {
  qt_host& h = host();
  if (h.application) return false;
  if (argc > 0 && argv != nullptr) {
    // QApplication keeps references to the counts it is given.
    h.argc = 1;
    h.argv[0] = argv[0];
  }
  h.application = std::make_unique<QApplication>(h.argc, h.argv);
  static const bool ends_at_once = std::atexit(end_at_once_inside_a_loop) == 0;
  static_cast<void>(ends_at_once);
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setStyle(new menu_style);
  h.wake_timer = std::make_unique<QTimer>();
  h.wake_timer->setSingleShot(true);
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  set_waker([dispatcher] { dispatcher->wakeUp(); });
  open_prompts();
  return true;
}

bool qt_started() { return host().application != nullptr; }

void qt_stop() {
  qt_host& h = host();
  if (!h.application) return;
  close_prompts();
  set_waker(nullptr);
  close_help_window();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  h.wake_timer.reset();
  h.application.reset();
}

void qt_process(bool wait, std::optional<std::uint64_t> timeout_ms) {
  if (!qt_started()) return;
  if (!wait) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return;
  }
  if (timeout_ms) host().wake_timer->start(static_cast<int>(std::min<std::uint64_t>(*timeout_ms, 1u << 30)));
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  host().wake_timer->stop();
}

}  // namespace ui::detail
