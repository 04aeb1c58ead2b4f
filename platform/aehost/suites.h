#pragma once
// The host's suites, each a table of functions asked for by name and version through the basic
// suite. Only what the plug-in calls is here.
#include <cstdint>

#include "platform/aehost/host_types.h"

namespace aehost {

// ---- hooks and callbacks the plug-in registers -------------------------------------------
using CommandHook = Err (*)(void* plugin_refcon, void* refcon, CommandId command, std::int32_t priority,
                            bool already_handled, bool* handled);
using UpdateMenuHook = Err (*)(void* plugin_refcon, void* refcon, std::int32_t window_type);
// The host's sleep hint in milliseconds, which the hook may lower.
using IdleHook = Err (*)(void* plugin_refcon, void* refcon, std::int32_t* max_sleep);
using DeathHook = Err (*)(void* plugin_refcon, void* refcon);
using ImportFileCallback = Err (*)(const char* path, ImportOptionsH options, bool* user_cancelled, void* refcon);
using ImportVerifyCallback = Err (*)(const char* path, bool* importable, void* refcon);

// Hooks of priority 1 run before the host's own handling.
inline constexpr std::int32_t kHookBeforeHost = 1;
// Command 0 in a command-hook registration stands for every command.
inline constexpr CommandId kAllCommands = 0;

// A file kind of an import flavor: four type bytes and a creator.
struct FileKind {
  char type[4] = {};
  std::uint32_t creator = 0;
};
// An extension record: a '.' byte and three characters.
struct FileExtension {
  char bytes[4] = {};
};
struct ImportCallbacks {
  void* refcon = nullptr;
  ImportFileCallback import_file = nullptr;
  ImportVerifyCallback verify_file = nullptr;
};

struct FootageInterpretation {
  std::int32_t field_order = 0;
  Ratio pixel_aspect;
  double native_fps = 0;  // frames per second × 65536
  double conform_fps = 0;
};

// A stream's value: the stream, then up to three components.
struct StreamValue {
  StreamH stream = nullptr;
  double value[3] = {};
};

// ---- the suites ----------------------------------------------------------------------------
inline constexpr char kUtilitySuite[] = "AEGP Utility Suite";
struct UtilitySuite3 {
  Err (*GetMainWindow)(WindowH* window);
  Err (*StartUndoGroup)(const char* name);
  Err (*EndUndoGroup)();
  // Shows the text to the user on behalf of the plug-in.
  Err (*ReportInfo)(PluginId plugin, const char* text);
};

inline constexpr char kCommandSuite[] = "AEGP Command Suite";
struct CommandSuite1 {
  Err (*GetUniqueCommand)(CommandId* command);
  Err (*InsertMenuCommand)(CommandId command, const char* name, std::int32_t menu, std::int32_t position);
  Err (*EnableCommand)(CommandId command);
  Err (*DisableCommand)(CommandId command);
  Err (*SetMenuCommandName)(CommandId command, const char* name);
};

inline constexpr char kRegisterSuite[] = "AEGP Register Suite";
struct RegisterSuite1 {
  Err (*RegisterCommandHook)(PluginId plugin, std::int32_t priority, CommandId command, CommandHook hook,
                             void* refcon);
  Err (*RegisterUpdateMenuHook)(PluginId plugin, UpdateMenuHook hook, void* refcon);
  Err (*RegisterIdleHook)(PluginId plugin, IdleHook hook, void* refcon);
  Err (*RegisterDeathHook)(PluginId plugin, DeathHook hook, void* refcon);
};

inline constexpr char kFileImportManagerSuite[] = "AEGP File Import Manager Suite";
struct FileImportManagerSuite2 {
  Err (*RegisterImportFlavor)(const char* name, FlavorId* flavor);
  Err (*RegisterImportFlavorFileTypes)(FlavorId flavor, std::int32_t kind_count, const FileKind* kinds,
                                       std::int32_t extension_count, const FileExtension* extensions);
  Err (*RegisterImportFlavorImportCallbacks)(FlavorId flavor, std::int32_t flags, const ImportCallbacks* callbacks);
  Err (*SetImportedItem)(ImportOptionsH options, ItemH item);
};

inline constexpr char kProjSuite[] = "AEGP Proj Suite";
struct ProjSuite2 {
  Err (*GetNumProjects)(std::int32_t* count);
  Err (*GetProjectByIndex)(std::int32_t index, ProjectH* project);
  Err (*GetProjectRootFolder)(ProjectH project, ItemH* folder);
};

inline constexpr char kCompSuite[] = "AEGP Comp Suite";
struct CompSuite6 {
  Err (*GetCompFramerate)(CompH comp, double* fps);
  Err (*CreateComp)(ItemH parent_folder, const char* name, std::int32_t width, std::int32_t height,
                    const Ratio* pixel_aspect, const Time* duration, const Ratio* frame_rate, CompH* comp);
  Err (*GetItemFromComp)(CompH comp, ItemH* item);
};

inline constexpr char kItemSuite[] = "AEGP Item Suite";
struct ItemSuite4 {
  Err (*GetActiveItem)(ItemH* item);  // null when nothing is active
  Err (*GetItemType)(ItemH item, std::int32_t* type);
  Err (*GetItemDimensions)(ItemH item, std::int32_t* width, std::int32_t* height);
  Err (*SelectItem)(ItemH item, bool select, bool deselect_others);
};

inline constexpr char kLayerSuite[] = "AEGP Layer Suite";
struct LayerSuite7 {
  Err (*GetActiveLayer)(LayerH* layer);  // null when no single layer is active
  Err (*GetLayerObjectType)(LayerH layer, std::int32_t* type);
  Err (*GetLayerParentComp)(LayerH layer, CompH* comp);
  Err (*GetLayerSourceItem)(LayerH layer, ItemH* item);
  Err (*GetLayerInPoint)(LayerH layer, std::int32_t time_mode, Time* in_point);
  Err (*GetLayerDuration)(LayerH layer, std::int32_t time_mode, Time* duration);
  Err (*AddLayer)(ItemH item, CompH comp, LayerH* layer);
  Err (*SetLayerOffset)(LayerH layer, const Time* offset);
  Err (*SetLayerInPointAndDuration)(LayerH layer, std::int32_t time_mode, const Time* in_point,
                                    const Time* duration);
};

inline constexpr char kFootageSuite[] = "AEGP Footage Suite";
struct FootageSuite3 {
  Err (*GetMainFootageFromItem)(ItemH item, FootageH* footage);
  Err (*GetFootageNumFiles)(FootageH footage, std::int32_t* files, std::int32_t* files_per_frame);
  Err (*GetFootagePath)(FootageH footage, std::int32_t frame, std::int32_t file_index, TextOut path);
  Err (*GetFootageInterpretation)(ItemH item, bool proxy, FootageInterpretation* interpretation);
  Err (*SetFootageInterpretation)(ItemH item, bool proxy, const FootageInterpretation* interpretation);
  // With `sequence` set the file is the first of a numbered series.
  Err (*NewFootage)(PluginId plugin, const char* path, std::int32_t sequence, std::int32_t flags,
                    FootageH* footage);
  Err (*AddFootageToProject)(FootageH footage, ItemH folder, ItemH* item);
};

inline constexpr char kStreamSuite[] = "AEGP Stream Suite";
struct StreamSuite4 {
  // Layer streams: 1 position, 2 scale, 3 rotation.
  Err (*GetNewLayerStream)(PluginId plugin, LayerH layer, std::int32_t stream, StreamH* handle);
  Err (*GetNewEffectStreamByIndex)(PluginId plugin, EffectH effect, std::int32_t index, StreamH* handle);
  Err (*DisposeStream)(StreamH stream);
};

inline constexpr char kKeyframeSuite[] = "AEGP Keyframe Suite";
struct KeyframeSuite1 {
  Err (*InsertKeyframe)(StreamH stream, std::int32_t time_mode, const Time* time, std::int32_t* index);
  Err (*SetKeyframeValue)(StreamH stream, std::int32_t index, const StreamValue* value);
};
struct KeyframeSuite2 {
  Err (*InsertKeyframe)(StreamH stream, std::int32_t time_mode, const Time* time, std::int32_t* index);
  Err (*SetKeyframeValue)(StreamH stream, std::int32_t index, const StreamValue* value);
  // Keys added to an addition wait until it ends with `add` set.
  Err (*StartAddKeyframes)(StreamH stream, AddKeyframesH* addition);
  Err (*AddKeyframes)(AddKeyframesH addition, std::int32_t time_mode, const Time* time, std::int32_t* index);
  Err (*SetAddKeyframe)(AddKeyframesH addition, std::int32_t index, const StreamValue* value);
  Err (*EndAddKeyframes)(bool add, AddKeyframesH addition);
};

inline constexpr char kEffectSuite[] = "AEGP Effect Suite";
struct EffectSuite1 {
  Err (*GetNumInstalledEffects)(std::int32_t* count);
  Err (*GetNextInstalledEffect)(InstalledEffectKey key, InstalledEffectKey* next);
  Err (*GetEffectName)(InstalledEffectKey key, TextOut name);
  Err (*ApplyEffect)(PluginId plugin, LayerH layer, InstalledEffectKey key, EffectH* effect);
  Err (*DisposeEffect)(EffectH effect);
};

inline constexpr char kAnsiSuite[] = "PF ANSI Suite";
struct AnsiSuite1 {
  // printf-style formatting; the whole result goes to `out`.
  Err (*sprintf)(TextOut out, const char* format, ...);
};

}  // namespace aehost
