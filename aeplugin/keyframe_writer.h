#pragma once
// The export models' sink inside the host: writes each key straight into the layer's position,
// scale and rotation streams and into the parameters of effects it applies to the layer. With
// the host's bulk addition each stream's keys are committed in one edit, all inside the undo
// group "Apply Transform to Layer"; without it every key is inserted on its own, ungrouped.
#include <cstdint>
#include <optional>

#include "aeplugin/bulk_keyframe_adder.h"
#include "aeplugin/frame_clock.h"
#include "aeplugin/layer_ref.h"
#include "aeplugin/suite_holder.h"
#include "aeplugin/undo_group.h"
#include "interchange/keyframe_storage.h"

class AegpKeyframeWriter final : public TW::KeyframeStorage {
 public:
  // The window: the layer's span in composition time at the composition's rate, cut to the
  // payload's frames first .. first + count. The layer is borrowed for the writer's life.
  AegpKeyframeWriter(const LayerRef& layer, double fps, std::int32_t first, std::int32_t count);
  // Runs what Close did not, dropping failures.
  ~AegpKeyframeWriter() override;
  AegpKeyframeWriter(const AegpKeyframeWriter&) = delete;
  AegpKeyframeWriter& operator=(const AegpKeyframeWriter&) = delete;

  void BeginLayerStream(int stream) override;
  void SetEffect(const char* name) override;
  void BeginEffectParameter(int index) override;
  void AddKey2(int frame, double x, double y) override;
  void AddKey1(int frame, double value) override;

  // Commits the last stream's keys, gives back the stream and effect and then ends the undo
  // group, so that every key belongs to it. Every step runs; the first failure is raised.
  void Close();

 private:
  static std::optional<BulkKeyframeAdder> ProbeBulkAddition();
  static std::optional<Suite<aehost::KeyframeSuite1>> SingleInsertion(const std::optional<BulkKeyframeAdder>& bulk);
  void ReadWindow(std::int32_t first, std::int32_t count);
  // Ends the previous stream's addition before its stream goes: committing needs the stream.
  void SwitchStream(aehost::StreamH (AegpKeyframeWriter::*get_stream)(int), int number);
  aehost::StreamH LayerStream(int stream);
  aehost::StreamH EffectParameterStream(int index);
  void AddKey(int frame, const aehost::StreamValue& value);
  void DisposeStream();
  void DisposeEffect();
  aehost::InstalledEffectKey FindInstalledEffect(const char* name) const;

  const LayerRef& layer_;
  Suite<aehost::StreamSuite4> streams_;
  std::optional<BulkKeyframeAdder> bulk_;
  std::optional<Suite<aehost::KeyframeSuite1>> single_;
  Suite<aehost::EffectSuite1> effects_;
  FrameClock clock_;
  aehost::StreamH stream_ = nullptr;
  aehost::EffectH effect_ = nullptr;
  std::optional<UndoGroup> group_;
  bool closed_ = false;
};
