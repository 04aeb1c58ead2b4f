// Loads the plug-in at the path given into the simulated host, as a host loads one from its
// plug-in folder, and prints what an installed copy must show: the file of the XML library it
// was linked with, and whether its launch command is enabled (it found the application's
// registered path). Exit status 1 when the plug-in does not load.
#include <link.h>

#include <cstdio>
#include <string>

#include "platform/aehost/simulated_host.h"

namespace {

int note_xml_library(dl_phdr_info* info, std::size_t, void*) {
  const std::string name = info->dlpi_name;
  if (name.find("libxmlweave") != std::string::npos) std::printf("xml library %s\n", name.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  aehost::sim::SimulatedHost host;
  if (host.Load(argv[1]) != aehost::kNoError) {
    for (const auto& [id, text] : host.reports) std::printf("report %s\n", text.c_str());
    return 1;
  }
  dl_iterate_phdr(note_xml_library, nullptr);
  (void)host.UpdateMenus();
  for (const auto& [id, command] : host.menu) {
    // The launch command is the first of the plug-in's six in the Animation menu.
    if (command.menu == 14 && command.position == 8)
      std::printf("launch %s\n", command.enabled ? "enabled" : "disabled");
  }
  host.Unload(0);
  return 0;
}
