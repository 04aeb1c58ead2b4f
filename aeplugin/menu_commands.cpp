#include "aeplugin/menu_commands.h"

#include <array>

#include "aeplugin/active_footage.h"
#include "aeplugin/ae_exception.h"
#include "aeplugin/app_commands.h"
#include "aeplugin/app_requests.h"
#include "aeplugin/app_window.h"
#include "aeplugin/launch_path.h"
#include "aeplugin/plugin_state.h"
#include "aeplugin/suite_holder.h"
#include "interchange/message_exchange.h"
#include "interchange/pipe_names.h"

namespace {

constexpr std::int32_t kAnimationMenu = 14;

struct CommandEntry {
  std::int32_t position;
  const char* insertion_name;
  void (*action)();
};

const std::array<CommandEntry, 6> kCommands{{
    {8, "", SwitchToOrLaunchApp},
    {9, "Upload as Underlay to Tarnwick", OnUploadUnderlay},
    {10, "", OnUploadOverlay},
    {11, "Load Transformations from Tarnwick", RequestTransformations},
    {12, "Read Transformations from Tarnwick File...", OnReadTransformationsFromFile},
    {13, "Import Project from Tarnwick", RequestProject},
}};

void SetEnabled(const Suite<aehost::CommandSuite1>& suite, int command, bool enabled) {
  const aehost::CommandId id = plugin_state().commands[static_cast<std::size_t>(command - 1)];
  if (enabled) {
    check(suite->EnableCommand(id), "enabling command");
  } else {
    check(suite->DisableCommand(id), "disabling command");
  }
}

void SetName(const Suite<aehost::CommandSuite1>& suite, int command, const char* name) {
  const aehost::CommandId id = plugin_state().commands[static_cast<std::size_t>(command - 1)];
  check(suite->SetMenuCommandName(id, name), "setting menu command name");
}

const char* OverlayCommandName(const PossibleActions& local, const PossibleActions& remote) {
  if (!(local.Overlay && remote.Overlay)) return "Upload as Overlay to Tarnwick";
  return local.StillOverlay ? "Upload as Still Overlay to Tarnwick" : "Upload as Live Overlay to Tarnwick";
}

}  // namespace

void InsertMenuCommands() {
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    const Suite<aehost::CommandSuite1> suite;
    aehost::CommandId& id = plugin_state().commands[i];
    check(suite->GetUniqueCommand(&id), "getting unique command");
    check(suite->InsertMenuCommand(id, kCommands[i].insertion_name, kAnimationMenu, kCommands[i].position),
          "inserting menu command");
  }
}

void UpdateMenuCommands() {
  PossibleActions local;
  GetLocalPossibleActions(local);
  PossibleActions remote;
  RequestPossibleActions(remote, kApplicationPipe);
  const Suite<aehost::CommandSuite1> suite;
  const bool running = IsAppRunning();
  SetEnabled(suite, 1, running || IsAppLaunchPathKnown());
  SetName(suite, 1, running ? "Switch to Tarnwick" : "Launch Tarnwick");
  SetEnabled(suite, 2, local.Underlay && remote.Underlay);
  SetEnabled(suite, 3, local.Overlay && remote.Overlay);
  SetName(suite, 3, OverlayCommandName(local, remote));
  SetEnabled(suite, 4, local.Transformations && remote.Transformations);
  SetEnabled(suite, 5, local.Transformations);
  SetEnabled(suite, 6, local.Project && remote.Project);
}

void DispatchCommand(aehost::CommandId command, bool* handled) {
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    if (plugin_state().commands[i] != command) continue;
    *handled = true;
    kCommands[i].action();
    return;
  }
}
