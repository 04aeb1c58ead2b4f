#include "aeplugin/plugin_server.h"

#include <cstdlib>

#include "aeplugin/plugin_requests.h"
#include "aeplugin/plugin_state.h"
#include "aeplugin/plugin_tasks.h"
#include "aeplugin/suite_holder.h"
#include "interchange/pipe_names.h"

PluginSleeper::PluginSleeper() : TW::Sleeper(kPluginPipe) { resume(); }

PluginSleeper::~PluginSleeper() { End(); }

void PluginSleeper::OnError(const char* text) {
  try {
    const Suite<aehost::WindowSuite1> windows;
    std::int32_t answer = 0;
    windows->MessageBox(plugin_state().main_window, text, "Tarnwick", aehost::kBoxOk | aehost::kBoxIconExclamation,
                        &answer);
  } catch (...) {
    // Without the host's windows there is no one to tell; the loop starts again all the same.
  }
}

bool PluginSleeper::Handle(Message& message) { return ServePluginRequest(message); }

void PluginApp::StartServer() {
  // The queue the server fills must outlive the server.
  GetPluginTaskQueue();
  server_.reset();
  const bool served = PipeClient(kPluginPipe).ServerExists();
  // Registered once the pipe layer's own objects exist, the server's end runs before they are
  // destroyed, at unload and at exit alike; this object's own destructor would come after.
  static const bool end_registered = (std::atexit([] { GetPluginApp().StopServer(); }), true);
  (void)end_registered;
  if (served) return;
  try {
    server_ = std::make_unique<PluginSleeper>();
  } catch (const std::exception&) {
    // Another instance took the pipe after the probe: it serves.
  }
}

// The pipe closes with the thread: a client that comes after finds no server at once instead
// of waiting out its time-out on a pipe nobody serves.
void PluginApp::StopServer() { server_.reset(); }

PluginApp& GetPluginApp() {
  static PluginApp app;
  return app;
}
