// The suites through which a plug-in talks to the host itself: utility, menu commands, hook
// registration, import flavors and text formatting.
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/aehost/internal/sim_call.h"
#include "platform/aehost/internal/sim_suites.h"

namespace aehost::sim {
namespace {

Err get_main_window(WindowH* window) {
  AEHOST_SIM_ENTER("GetMainWindow", false);
  return put(window, to_handle<WindowH>(host.main_window));
}

Err start_undo_group(const char* name) {
  AEHOST_SIM_ENTER("StartUndoGroup", true);
  const int parent = host.open_entries.empty() ? -1 : host.open_entries.back();
  host.undo_history.push_back({name, parent, {}});
  host.open_entries.push_back(static_cast<int>(host.undo_history.size() - 1));
  host.open_groups.emplace_back(name);
  return kNoError;
}

Err end_undo_group() {
  AEHOST_SIM_ENTER("EndUndoGroup", true);
  if (host.open_groups.empty()) return kErrBadHandle;
  host.open_groups.pop_back();
  host.open_entries.pop_back();
  return kNoError;
}

Err report_info(PluginId plugin, const char* text) {
  AEHOST_SIM_ENTER("ReportInfo", false);
  host.reports.emplace_back(plugin, text);
  return kNoError;
}

const UtilitySuite3 kUtility{get_main_window, start_undo_group, end_undo_group, report_info};

Err get_unique_command(CommandId* command) {
  AEHOST_SIM_ENTER("GetUniqueCommand", false);
  return put(command, host.next_command++);
}

Err insert_menu_command(CommandId command, const char* name, std::int32_t menu, std::int32_t position) {
  AEHOST_SIM_ENTER("InsertMenuCommand", false);
  host.menu[command] = MenuCommand{name, menu, position, true};
  return kNoError;
}

Err set_enabled(const char* operation, CommandId command, bool enabled) {
  AEHOST_SIM_ENTER(operation, false);
  const auto found = host.menu.find(command);
  if (found == host.menu.end()) return kErrBadHandle;
  found->second.enabled = enabled;
  return kNoError;
}

Err enable_command(CommandId command) { return set_enabled("EnableCommand", command, true); }
Err disable_command(CommandId command) { return set_enabled("DisableCommand", command, false); }

Err set_menu_command_name(CommandId command, const char* name) {
  AEHOST_SIM_ENTER("SetMenuCommandName", false);
  const auto found = host.menu.find(command);
  if (found == host.menu.end()) return kErrBadHandle;
  found->second.name = name;
  return kNoError;
}

const CommandSuite1 kCommand{get_unique_command, insert_menu_command, enable_command, disable_command,
                             set_menu_command_name};

Plugin* plugin_of(SimulatedHost& host, PluginId id) { return host.FindPlugin(id); }

Err register_command_hook(PluginId id, std::int32_t priority, CommandId command, CommandHook hook, void* refcon) {
  AEHOST_SIM_ENTER("RegisterCommandHook", false);
  Plugin* plugin = plugin_of(host, id);
  if (plugin == nullptr) return kErrBadHandle;
  plugin->command_hook = hook;
  plugin->command_priority = priority;
  plugin->hooked_command = command;
  plugin->command_refcon = refcon;
  return kNoError;
}

template <auto Member, class Hook>
Err register_hook(const char* operation, PluginId id, Hook hook) {
  AEHOST_SIM_ENTER(operation, false);
  Plugin* plugin = plugin_of(host, id);
  if (plugin == nullptr) return kErrBadHandle;
  plugin->*Member = hook;
  return kNoError;
}

Err register_update_menu_hook(PluginId id, UpdateMenuHook hook, void*) {
  return register_hook<&Plugin::update_menu_hook>("RegisterUpdateMenuHook", id, hook);
}
Err register_idle_hook(PluginId id, IdleHook hook, void*) {
  return register_hook<&Plugin::idle_hook>("RegisterIdleHook", id, hook);
}
Err register_death_hook(PluginId id, DeathHook hook, void*) {
  return register_hook<&Plugin::death_hook>("RegisterDeathHook", id, hook);
}

const RegisterSuite1 kRegister{register_command_hook, register_update_menu_hook, register_idle_hook,
                               register_death_hook};

Flavor* flavor_of(SimulatedHost& host, FlavorId id) {
  return id >= 0 && static_cast<std::size_t>(id) < host.flavors.size() ? &host.flavors[static_cast<std::size_t>(id)]
                                                                        : nullptr;
}

Err register_import_flavor(const char* name, FlavorId* flavor) {
  AEHOST_SIM_ENTER("RegisterImportFlavor", false);
  host.flavors.push_back(Flavor{name, {}, {}, 0, {}});
  return put(flavor, static_cast<FlavorId>(host.flavors.size() - 1));
}

Err register_flavor_file_types(FlavorId id, std::int32_t kind_count, const FileKind* kinds,
                               std::int32_t extension_count, const FileExtension* extensions) {
  AEHOST_SIM_ENTER("RegisterImportFlavorFileTypes", false);
  Flavor* flavor = flavor_of(host, id);
  if (flavor == nullptr || kind_count < 0 || extension_count < 0) return kErrBadHandle;
  flavor->kinds.assign(kinds, kinds + kind_count);
  flavor->extensions.assign(extensions, extensions + extension_count);
  return kNoError;
}

Err register_flavor_callbacks(FlavorId id, std::int32_t flags, const ImportCallbacks* callbacks) {
  AEHOST_SIM_ENTER("RegisterImportFlavorImportCallbacks", false);
  Flavor* flavor = flavor_of(host, id);
  if (flavor == nullptr || callbacks == nullptr) return kErrBadHandle;
  flavor->flags = flags;
  flavor->callbacks = *callbacks;
  return kNoError;
}

Err set_imported_item(ImportOptionsH options, ItemH item) {
  AEHOST_SIM_ENTER("SetImportedItem", true);
  if (options == nullptr || item == nullptr) return kErrBadHandle;
  auto* record = from_handle<ImportOptions>(options);
  record->set = true;
  record->item = item;
  return kNoError;
}

const FileImportManagerSuite2 kFileImport{register_import_flavor, register_flavor_file_types,
                                          register_flavor_callbacks, set_imported_item};

Err ansi_sprintf(TextOut out, const char* format, ...) {
  AEHOST_SIM_ENTER("sprintf", false);
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (size < 0) {
    va_end(again);
    return kGenericError;
  }
  std::vector<char> text(static_cast<std::size_t>(size) + 1);
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  give_text(out, std::string(text.data(), static_cast<std::size_t>(size)));
  return kNoError;
}

const AnsiSuite1 kAnsi{ansi_sprintf};

}  // namespace

const void* plugin_suite(const std::string& name, std::int32_t version) {
  if (name == kUtilitySuite && version == 3) return &kUtility;
  if (name == kCommandSuite && version == 1) return &kCommand;
  if (name == kRegisterSuite && version == 1) return &kRegister;
  if (name == kFileImportManagerSuite && version == 2) return &kFileImport;
  if (name == kAnsiSuite && version == 1) return &kAnsi;
  return nullptr;
}

}  // namespace aehost::sim
