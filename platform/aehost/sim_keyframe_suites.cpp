// The suites that write keys: streams of layers and effect parameters, single and bulk key
// insertion, and the installed effects.
#include "platform/aehost/internal/sim_call.h"
#include "platform/aehost/internal/sim_suites.h"

namespace aehost::sim {
namespace {

StreamHandle* stream_of(StreamH stream) {
  auto* handle = from_handle<StreamHandle>(stream);
  return handle != nullptr && !handle->disposed ? handle : nullptr;
}

StreamH new_stream(SimulatedHost& host, Property& property) {
  host.streams.push_back(std::make_unique<StreamHandle>(StreamHandle{&property, false}));
  return to_handle<StreamH>(host.streams.back().get());
}

Err get_new_layer_stream(PluginId, LayerH layer, std::int32_t stream, StreamH* handle) {
  AEHOST_SIM_ENTER("GetNewLayerStream", false);
  if (layer == nullptr || stream < 1 || stream > 3) return kErrBadHandle;
  return put(handle, new_stream(host, from_handle<Layer>(layer)->streams[stream]));
}

Err get_new_effect_stream_by_index(PluginId, EffectH effect, std::int32_t index, StreamH* handle) {
  AEHOST_SIM_ENTER("GetNewEffectStreamByIndex", false);
  auto* record = from_handle<SimulatedHost::EffectHandle>(effect);
  if (record == nullptr || record->disposed || index < 1) return kErrBadHandle;
  return put(handle, new_stream(host, record->effect->parameters[index]));
}

Err dispose_stream(StreamH stream) {
  AEHOST_SIM_ENTER("DisposeStream", false);
  StreamHandle* handle = stream_of(stream);
  if (handle == nullptr) return kErrBadHandle;
  handle->disposed = true;
  return kNoError;
}

const StreamSuite4 kStream{get_new_layer_stream, get_new_effect_stream_by_index, dispose_stream};

Err insert_keyframe(StreamH stream, std::int32_t mode, const Time* time, std::int32_t* index) {
  AEHOST_SIM_ENTER("InsertKeyframe", true);
  StreamHandle* handle = stream_of(stream);
  if (handle == nullptr || time == nullptr || time->scale == 0) return kErrBadHandle;
  handle->property->keys.push_back(Key{*time, mode, {}});
  host.RecordEdit("insert keyframe");
  return put(index, static_cast<std::int32_t>(handle->property->keys.size() - 1));
}

Err set_keyframe_value(StreamH stream, std::int32_t index, const StreamValue* value) {
  AEHOST_SIM_ENTER("SetKeyframeValue", true);
  StreamHandle* handle = stream_of(stream);
  if (handle == nullptr || value == nullptr || index < 0 ||
      static_cast<std::size_t>(index) >= handle->property->keys.size())
    return kErrBadHandle;
  std::copy(value->value, value->value + 3, handle->property->keys[static_cast<std::size_t>(index)].value);
  host.RecordEdit("set keyframe value");
  return kNoError;
}

const KeyframeSuite1 kKeyframe1{insert_keyframe, set_keyframe_value};

Addition* addition_of(AddKeyframesH addition) {
  auto* record = from_handle<Addition>(addition);
  return record != nullptr && !record->ended ? record : nullptr;
}

Err start_add_keyframes(StreamH stream, AddKeyframesH* addition) {
  AEHOST_SIM_ENTER("StartAddKeyframes", true);
  StreamHandle* handle = stream_of(stream);
  if (handle == nullptr) return kErrBadHandle;
  host.additions.push_back(std::make_unique<Addition>(Addition{handle, {}, false}));
  return put(addition, to_handle<AddKeyframesH>(host.additions.back().get()));
}

Err add_keyframes(AddKeyframesH addition, std::int32_t mode, const Time* time, std::int32_t* index) {
  AEHOST_SIM_ENTER("AddKeyframes", true);
  Addition* record = addition_of(addition);
  if (record == nullptr || time == nullptr || time->scale == 0) return kErrBadHandle;
  record->pending.push_back(Key{*time, mode, {}});
  return put(index, static_cast<std::int32_t>(record->pending.size() - 1));
}

Err set_add_keyframe(AddKeyframesH addition, std::int32_t index, const StreamValue* value) {
  AEHOST_SIM_ENTER("SetAddKeyframe", true);
  Addition* record = addition_of(addition);
  if (record == nullptr || value == nullptr || index < 0 || static_cast<std::size_t>(index) >= record->pending.size())
    return kErrBadHandle;
  std::copy(value->value, value->value + 3, record->pending[static_cast<std::size_t>(index)].value);
  return kNoError;
}

// Committing goes through the addition's stream, which must still be there.
Err end_add_keyframes(bool add, AddKeyframesH addition) {
  AEHOST_SIM_ENTER("EndAddKeyframes", true);
  Addition* record = addition_of(addition);
  if (record == nullptr) return kErrBadHandle;
  record->ended = true;
  if (!add) return kNoError;
  if (record->stream->disposed) return kErrBadHandle;
  auto& keys = record->stream->property->keys;
  keys.insert(keys.end(), record->pending.begin(), record->pending.end());
  host.RecordEdit("add keyframes " + std::to_string(record->pending.size()));
  return kNoError;
}

const KeyframeSuite2 kKeyframe2{insert_keyframe,  set_keyframe_value, start_add_keyframes,
                                add_keyframes,    set_add_keyframe,   end_add_keyframes};

Err get_num_installed_effects(std::int32_t* count) {
  AEHOST_SIM_ENTER("GetNumInstalledEffects", false);
  return put(count, static_cast<std::int32_t>(host.installed_effects.size()));
}

// Keys run 1, 2, ...: the next after `key` is key + 1.
Err get_next_installed_effect(InstalledEffectKey key, InstalledEffectKey* next) {
  AEHOST_SIM_ENTER("GetNextInstalledEffect", false);
  if (key < 0 || static_cast<std::size_t>(key) >= host.installed_effects.size()) return kErrBadHandle;
  return put(next, key + 1);
}

Err get_effect_name(InstalledEffectKey key, TextOut name) {
  AEHOST_SIM_ENTER("GetEffectName", false);
  if (key < 1 || static_cast<std::size_t>(key) > host.installed_effects.size()) return kErrBadHandle;
  give_text(name, host.installed_effects[static_cast<std::size_t>(key - 1)].second);
  return kNoError;
}

Err apply_effect(PluginId, LayerH layer, InstalledEffectKey key, EffectH* effect) {
  AEHOST_SIM_ENTER("ApplyEffect", true);
  if (layer == nullptr || key < 1 || static_cast<std::size_t>(key) > host.installed_effects.size())
    return kErrBadHandle;
  Layer& l = *from_handle<Layer>(layer);
  l.effects.push_back(Effect{key, host.installed_effects[static_cast<std::size_t>(key - 1)].second, {}});
  host.effect_handles.push_back(std::make_unique<SimulatedHost::EffectHandle>(
      SimulatedHost::EffectHandle{&l.effects.back(), false}));
  host.RecordEdit("apply effect " + l.effects.back().name);
  return put(effect, to_handle<EffectH>(host.effect_handles.back().get()));
}

Err dispose_effect(EffectH effect) {
  AEHOST_SIM_ENTER("DisposeEffect", false);
  auto* record = from_handle<SimulatedHost::EffectHandle>(effect);
  if (record == nullptr || record->disposed) return kErrBadHandle;
  record->disposed = true;
  return kNoError;
}

const EffectSuite1 kEffect{get_num_installed_effects, get_next_installed_effect, get_effect_name, apply_effect,
                           dispose_effect};

}  // namespace

const void* keyframe_suite(const std::string& name, std::int32_t version) {
  if (name == kStreamSuite && version == 4) return &kStream;
  if (name == kKeyframeSuite && version == 1) return &kKeyframe1;
  if (name == kKeyframeSuite && version == 2) return &kKeyframe2;
  if (name == kEffectSuite && version == 1) return &kEffect;
  return nullptr;
}

}  // namespace aehost::sim
