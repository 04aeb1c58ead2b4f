#include "platform/ui/application.h"

#include <iostream>
#include <vector>

#include "platform/ui/frame_window.h"
#include "platform/ui/internal/loop.h"
#include "platform/ui/internal/loop_state.h"
#include "platform/ui/internal/qt_host.h"
#include "platform/ui/internal/ui_state.h"
#include "platform/ui/internal/window_registry.h"

namespace ui {
namespace detail {

void destroy_all_windows() {
  const std::vector<window_id> tops = registry().top_levels;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (Window* window = FromId(*it)) window->DestroyWindow();
}

}  // namespace detail

using detail::loops;
using detail::registry;

Application::Application() : CommandTarget(TargetKind::application) {
  commands().On(ID_APP_EXIT, [] { PostClose(MainWindowId()); });
  if (registry().app == nullptr) registry().app = this;
}

Application::~Application() {
  if (registry().app == this) registry().app = nullptr;
}

Application* GetApp() { return registry().app; }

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
  ++loops().loop_depth;
  ++loops().run_depth;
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
  --loops().run_depth;
  --loops().loop_depth;
  detail::discard_messages();
  set_exit_code(loops().quit_code);
  loops().quit = false;
  return ExitInstance();
}

int AppMain(int argc, char** argv, Application& app) {
  const bool started_qt = detail::qt_start(argc, argv);
  const int code = app.InitInstance() ? app.Run() : (detail::discard_messages(), app.ExitInstance());
  detail::destroy_all_windows();
  if (started_qt) detail::qt_stop();  // else whoever started it owns it (the harness, for the next test)
  return code;
}

}  // namespace ui
