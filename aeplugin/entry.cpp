// The plug-in's entry and its hooks: everything the host calls.
#include "aeplugin/ae_exception.h"
#include "aeplugin/host_errors.h"
#include "aeplugin/import_flavor.h"
#include "aeplugin/launched_apps.h"
#include "aeplugin/menu_commands.h"
#include "aeplugin/plugin_server.h"
#include "aeplugin/plugin_state.h"
#include "aeplugin/plugin_tasks.h"
#include "aeplugin/suite_holder.h"


namespace {

aehost::Err CommandHook(void*, void*, aehost::CommandId command, std::int32_t, bool, bool* handled) {
  return GuardEntry([&] { DispatchCommand(command, handled); });
}

aehost::Err UpdateMenuHook(void*, void*, std::int32_t) {
  return GuardEntry([] { UpdateMenuCommands(); });
}

aehost::Err IdleHook(void*, void*, std::int32_t*) {
  return GuardEntry([] {
    ReapLaunchedPrograms();
    RunNextTask();
  });
}

aehost::Err DeathHook(void*, void*) {
  return GuardEntry([] { GetPluginApp().StopServer(); });
}

void RegisterHooks(const Suite<aehost::RegisterSuite1>& registry, aehost::PluginId id) {
  check(registry->RegisterCommandHook(id, aehost::kHookBeforeHost, aehost::kAllCommands, CommandHook, nullptr),
        "registering command hook");
  check(registry->RegisterUpdateMenuHook(id, UpdateMenuHook, nullptr), "registering update menu hook");
  check(registry->RegisterIdleHook(id, IdleHook, nullptr), "registering idle hook");
  check(registry->RegisterDeathHook(id, DeathHook, nullptr), "registering death hook");
}

void Start(const aehost::BasicSuite* basic, std::int32_t major, std::int32_t minor, aehost::PluginId id) {
  PluginState& state = plugin_state();
  state.basic = basic;
  state.major_version = major;
  state.minor_version = minor;
  state.id = id;
  {
    const Suite<aehost::UtilitySuite3> utility;
    check(utility->GetMainWindow(&state.main_window), "getting main HWND");
  }
  InsertMenuCommands();
  const Suite<aehost::RegisterSuite1> registry;
  RegisterHooks(registry, id);
  RegisterImportFlavor();
  GetPluginApp().StartServer();
}

}  // namespace

extern "C" [[gnu::visibility("default")]] aehost::Err GPMain_Tarnwick(const aehost::BasicSuite* basic,
                                                                     std::int32_t major_version,
                                                                     std::int32_t minor_version, const char*, void*,
                                                                     aehost::PluginId plugin_id) {
  return GuardEntry([&] { Start(basic, major_version, minor_version, plugin_id); });
}
