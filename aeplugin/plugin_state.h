#pragma once
// What the host hands the plug-in at its entry, kept for the library's life.
#include <array>

#include "platform/aehost/host_types.h"

struct PluginState {
  const aehost::BasicSuite* basic = nullptr;
  std::int32_t major_version = 0;  // kept, not consulted
  std::int32_t minor_version = 0;
  aehost::PluginId id = 0;
  std::array<aehost::CommandId, 6> commands{};  // command 1 at index 0
  // The host's main window: the owner of the plug-in's boxes and dialogs (null for none).
  aehost::WindowH main_window = nullptr;
};

PluginState& plugin_state();
