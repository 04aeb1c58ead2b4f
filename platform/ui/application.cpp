#include "platform/ui/application.h"

#include <iostream>
#include <vector>

#include "platform/ui/frame_window.h"
#include "platform/ui/internal/input_state.h"
#include "platform/ui/internal/loop.h"
#include "platform/ui/internal/loop_state.h"
#include "platform/ui/internal/qt_host.h"
#include "platform/ui/internal/ui_state.h"
#include "platform/ui/internal/window_registry.h"

namespace ui {
namespace detail {

void destroy_all_windows() {
  const std::vector<window_id> tops = top_level_windows();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (Window* window = FromId(*it)) window->DestroyWindow();
}

}  // namespace detail

namespace {

Application* the_application = nullptr;  // the first constructed, while it lives

}  // namespace

Application::Application() : CommandTarget(TargetKind::application) {
  commands().On(ID_APP_EXIT, [] { PostClose(MainWindowId()); });
  if (the_application == nullptr) the_application = this;
}

Application::~Application() {
  if (the_application == this) the_application = nullptr;
}

Application* GetApp() { return the_application; }

bool Application::PreTranslateMessage(Message& message) {
  for (Window* w = FromId(message.window); w != nullptr; w = w->GetParent())
    if (w->PreTranslateMessage(message)) return true;
  return false;
}

namespace {

void send_to_descendants(Window& window, unsigned message) {
  const window_id id = window.id();
  window.SendMessage(message);
  if (FromId(id) != &window) return;
  const std::vector<Window*> children = window.children();
  for (Window* child : children) send_to_descendants(*child, message);
}

}  // namespace

bool Application::OnIdle(long count) {
  if (count == 0)
    if (Window* main = FromId(MainWindowId())) send_to_descendants(*main, WM_IDLEUPDATECMDUI);
  return false;
}

void Application::OnUncaughtException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::cerr << "Uncaught exception: " << e.what() << '\n';
  } catch (...) {
    std::cerr << "Uncaught exception\n";
  }
}

// MFC's loop: idle rounds while nothing waits after a message that counts, then messages.
int Application::Run() {
  bool idle = true;
  long count = 0;
  const std::uint64_t started = detail::real_ms();
  {
    const detail::loop_scope loop(true);
    for (;;) {
      while (idle && !detail::has_pending()) {
        bool more = false;
        detail::guarded([&] { more = OnIdle(count++); });
        idle = more;
      }
      auto message = detail::next_message(true, started);
      if (!message) break;
      if (detail::counts_for_idle(*message)) {
        idle = true;
        count = 0;
      }
      detail::dispatch(*message);
    }
  }
  detail::discard_messages();
  set_exit_code(detail::take_quit_code());
  return ExitInstance();
}

int AppMain(int argc, char** argv, Application& app) {
  const bool started = StartUi(argc, argv);
  const int code = app.InitInstance() ? app.Run() : app.ExitInstance();
  EndUi(started);  // else whoever started it ends it (the harness, after the last test)
  return code;
}

bool StartUi(int argc, char** argv) { return detail::qt_start(argc, argv); }

void EndUi(bool end_qt) {
  detail::destroy_all_windows();
  detail::discard_messages();
  detail::remove_all_timers();
  detail::forget_input();
  static_cast<void>(detail::take_quit_code());  // of the main window's end
  detail::exchange_cursor(Cursor::arrow);
  detail::reset_clipboard();
  detail::close_help_window();
  if (end_qt) detail::qt_stop();
}

}  // namespace ui
