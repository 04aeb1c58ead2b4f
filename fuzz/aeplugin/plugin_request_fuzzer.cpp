// Request texts from the plug-in's pipe, handed to the plug-in's request handler as the pipe
// thread hands them, then one idle call runs what they queued. The host has something of every
// kind active: a project, a footage of real files, an AV layer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "aeplugin/plugin_requests.h"
#include "platform/aehost/simulated_host.h"

extern "C" aehost::Err GPMain_Tarnwick(const aehost::BasicSuite*, std::int32_t, std::int32_t, const char*, void*,
                                       aehost::PluginId);

namespace {

aehost::sim::SimulatedHost& Host() {
  static aehost::sim::SimulatedHost* host = [] {
    char pattern[] = "/tmp/tw-plugin-fuzz-XXXXXX";
    const std::string folder = ::mkdtemp(pattern);
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    ::setenv("TW_REGISTRY_DIR", folder.c_str(), 1);
    std::vector<std::string> frames;
    for (const char* name : {"/f1.bmp", "/f2.bmp"}) {
      frames.push_back(folder + name);
      std::ofstream(frames.back()) << "x";
    }
    auto* made = new aehost::sim::SimulatedHost;
    made->Attach(GPMain_Tarnwick, "GPMain_Tarnwick");
    aehost::sim::Item* root = made->NewProject();
    aehost::sim::Item* footage = made->AddFootage(root, "footage", frames, 25 * 65536.0, {1, 1}, 64, 48);
    aehost::sim::Item* comp = made->AddComp(root, "comp", 64, 48, {25, 1}, {100, 25});
    made->SetActiveItem(footage);
    made->SetActiveLayer(made->AddLayer(comp, footage));
    return made;
  }();
  return *host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  aehost::sim::SimulatedHost& host = Host();
  Message message;
  try {
    message.FromText(std::string(reinterpret_cast<const char*>(data), size));
    ServePluginRequest(message);
  } catch (...) {
    // Refused: the server would answer "exception occured" or drop the connection.
  }
  host.Idle();
  host.reports.clear();
  host.call_log.clear();
  return 0;
}
