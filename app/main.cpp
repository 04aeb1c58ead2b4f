// The program: its static objects in the order the program depends on, then the loop.
#include <vector>

#include "app/app_services.h"
#include "app/tarnwick.h"
#include "compositor/image_cache.h"
#include "platform/ui/application.h"
#include "tracking/debug_log.h"
#include "tracking/processing_threads.h"

namespace {

// Destroyed in the reverse order: the workers first, then the application, the cache last.
ImageCache& the_cache = global_image_cache();
Tarnwick the_app(the_cache);
ProcessingThreads the_workers(the_cache);

}  // namespace

int main(int argc, char** argv) {
  RouteDebugOutput();
  ui::InstallBlockingWaitHook();
  the_app.SetCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  AppServices services(the_app);
  return ui::AppMain(argc, argv, the_app);
}
