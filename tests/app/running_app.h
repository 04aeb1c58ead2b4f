#pragma once
// The application run as main() runs it, for tests that look at it while its loop runs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "app/tarnwick.h"
#include "core/main_window.h"
#include "model/composition_document.h"
#include "platform/ui/application.h"

namespace app_testing {

// The machine memory the tests' image caches are given.
inline constexpr std::uint64_t memory = 3'000'000'000;

// Work posted to the main window before it exists.
class script_message : public TWMessage {
 public:
  explicit script_message(std::function<void()> work) : work_(std::move(work)) {}
  void Execute() override { work_(); }

 private:
  std::function<void()> work_;
};

// Runs the application as main() does, with `while_running` called in the loop once the main
// window exists and the work posted at start (the command line's file) has run; a project still
// open is then dropped unasked and the main window closed. Answers the exit code.
inline int run_app(Tarnwick& app, const std::vector<std::string>& arguments,
                   const std::function<void(Tarnwick&)>& while_running = {}) {
  app.SetCommandLine(arguments);
  AppServices services(app);
  // Posted before InitInstance posts its own work, so it posts the script behind that.
  PostToMainWindow(new script_message([&] {
    PostToMainWindow(new script_message([&] {
      if (while_running) while_running(app);
      if (app.document() != nullptr) app.document()->Reset();
      ui::PostClose(ui::MainWindowId());
    }));
  }));
  return ui::AppMain(0, nullptr, app);
}

}  // namespace app_testing
