#pragma once
// The host's plug-in interface, the values every suite shares: result codes, times, ratios,
// opaque handles, texts handed out whole, the basic suite and the plug-in's entry. Both sides
// are ours and built by the same compiler; the host owns every object a handle names.
#include <cstddef>
#include <cstdint>
#include <string>

namespace aehost {

// Every host function returns one: 0 is success, anything else the host's error code.
using Err = std::int32_t;
inline constexpr Err kNoError = 0;
// What the plug-in gives back when it cannot say more (a failure it already reported, or none).
inline constexpr Err kGenericError = 1;

using PluginId = std::int32_t;
using CommandId = std::int32_t;
using FlavorId = std::int32_t;
using InstalledEffectKey = std::int32_t;  // 0 names no effect

// value / scale seconds.
struct Time {
  std::int32_t value = 0;
  std::uint32_t scale = 1;
};

struct Ratio {
  std::int32_t num = 1;
  std::uint32_t den = 1;
};

struct ProjectRecord;
struct ItemRecord;
struct CompRecord;
struct LayerRecord;
struct FootageRecord;
struct StreamRecord;
struct EffectRecord;
struct AddKeyframesRecord;
struct ImportOptionsRecord;
struct WindowRecord;
struct DialogRecord;
using ProjectH = ProjectRecord*;
using ItemH = ItemRecord*;
using CompH = CompRecord*;
using LayerH = LayerRecord*;
using FootageH = FootageRecord*;
using StreamH = StreamRecord*;
using EffectH = EffectRecord*;
using AddKeyframesH = AddKeyframesRecord*;
using ImportOptionsH = ImportOptionsRecord*;
using WindowH = WindowRecord*;
using DialogH = DialogRecord*;

inline constexpr std::int32_t kItemFolder = 1;
inline constexpr std::int32_t kItemComp = 2;
inline constexpr std::int32_t kItemFootage = 4;

inline constexpr std::int32_t kLayerAV = 0;
inline constexpr std::int32_t kLayerLight = 1;
inline constexpr std::int32_t kLayerCamera = 2;

inline constexpr std::int32_t kLayerTime = 0;
inline constexpr std::int32_t kCompTime = 1;

// A text the host hands out: it calls `assign` once with the whole text.
struct TextOut {
  void* context = nullptr;
  void (*assign)(void* context, const char* text, std::size_t size) = nullptr;
};

inline TextOut text_into(std::string& text) {
  return {&text, [](void* context, const char* data, std::size_t size) {
            static_cast<std::string*>(context)->assign(data, size);
          }};
}

struct BasicSuite {
  // A missing suite is an error code or a null table.
  Err (*AcquireSuite)(const char* name, std::int32_t version, const void** suite);
  Err (*ReleaseSuite)(const char* name, std::int32_t version);
};

// The general plug-in entry: the basic suite, the host's major and minor version, the plug-in
// file's path, a reserved pointer, and the id that every registration and report carries.
using EntryFunction = Err (*)(const BasicSuite* basic, std::int32_t major_version, std::int32_t minor_version,
                              const char* plugin_path, void* reserved, PluginId plugin_id);

}  // namespace aehost
