#include "aeplugin/keyframe_writer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "aeplugin/ae_exception.h"
#include "aeplugin/end_steps.h"
#include "aeplugin/plugin_state.h"

AegpKeyframeWriter::AegpKeyframeWriter(const LayerRef& layer, double fps, std::int32_t first, std::int32_t count)
    : layer_(layer),
      bulk_(ProbeBulkAddition()),
      single_(SingleInsertion(bulk_)),
      clock_(frame_clock(fps)) {
  ReadWindow(first, count);
  GetLayerSourceSize(layer_, width, height);
  if (bulk_) group_.emplace("Apply Transform to Layer");
}

AegpKeyframeWriter::~AegpKeyframeWriter() {
  run_quietly([this] { Close(); });
}

std::optional<BulkKeyframeAdder> AegpKeyframeWriter::ProbeBulkAddition() {
  try {
    const Suite<aehost::KeyframeSuite2> probe;
  } catch (int) {
    return std::nullopt;  // an older host: keys go in one by one
  }
  return std::optional<BulkKeyframeAdder>(std::in_place);
}

std::optional<Suite<aehost::KeyframeSuite1>> AegpKeyframeWriter::SingleInsertion(
    const std::optional<BulkKeyframeAdder>& bulk) {
  if (bulk) return std::nullopt;
  return std::optional<Suite<aehost::KeyframeSuite1>>(std::in_place);
}

// Keys are placed in composition time, so the span is read in composition time too: on a layer
// with an offset, layer time would shift the window by the offset. Frame numbers are worked in
// 64 bits and clamped, since the payload's first frame comes from outside.
void AegpKeyframeWriter::ReadWindow(std::int32_t first, std::int32_t count) {
  aehost::Time in_point;
  check(layer_.suite->GetLayerInPoint(layer_.handle, aehost::kCompTime, &in_point), "getting layer's in-point");
  aehost::Time duration;
  check(layer_.suite->GetLayerDuration(layer_.handle, aehost::kCompTime, &duration), "getting layer's duration");
  firstFrame = clamp_frame(std::max(frames_in(clock_, in_point), std::int64_t{first}));
  endFrame = clamp_frame(std::min(frames_in_sum(clock_, in_point, duration), std::int64_t{first} + count));
  if (endFrame > firstFrame) {
    // Refused here, before anything is written, rather than at the first key past the range.
    frame_time(clock_, firstFrame);
    frame_time(clock_, endFrame - 1);
  }
}

void AegpKeyframeWriter::BeginLayerStream(int stream) { SwitchStream(&AegpKeyframeWriter::LayerStream, stream); }

void AegpKeyframeWriter::BeginEffectParameter(int index) {
  SwitchStream(&AegpKeyframeWriter::EffectParameterStream, index);
}

void AegpKeyframeWriter::SwitchStream(aehost::StreamH (AegpKeyframeWriter::*get_stream)(int), int number) {
  if (bulk_) bulk_->End();
  DisposeStream();
  stream_ = (this->*get_stream)(number);
  if (bulk_) bulk_->Start(stream_);
}

aehost::StreamH AegpKeyframeWriter::LayerStream(int stream) {
  aehost::StreamH handle = nullptr;
  check(streams_->GetNewLayerStream(plugin_state().id, layer_.handle, stream, &handle), "getting new layer's stream");
  return handle;
}

aehost::StreamH AegpKeyframeWriter::EffectParameterStream(int index) {
  aehost::StreamH handle = nullptr;
  check(streams_->GetNewEffectStreamByIndex(plugin_state().id, effect_, index, &handle),
        "getting new effect's stream by index");
  return handle;
}

void AegpKeyframeWriter::SetEffect(const char* name) {
  DisposeEffect();
  const aehost::InstalledEffectKey key = FindInstalledEffect(name);
  check(effects_->ApplyEffect(plugin_state().id, layer_.handle, key, &effect_), "applying effect");
}

// Compared byte for byte with the name the host lists, not its internal match name.
aehost::InstalledEffectKey AegpKeyframeWriter::FindInstalledEffect(const char* name) const {
  std::int32_t count = 0;
  check(effects_->GetNumInstalledEffects(&count), "getting number of installed effects");
  aehost::InstalledEffectKey key = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    check(effects_->GetNextInstalledEffect(key, &key), "getting next installed effect");
    std::string listed;
    check(effects_->GetEffectName(key, aehost::text_into(listed)), "getting effect name");
    if (listed == name) return key;
  }
  return 0;
}

void AegpKeyframeWriter::AddKey2(int frame, double x, double y) { AddKey(frame, {stream_, {x, y, 0}}); }

void AegpKeyframeWriter::AddKey1(int frame, double value) { AddKey(frame, {stream_, {value, 0, 0}}); }

void AegpKeyframeWriter::AddKey(int frame, const aehost::StreamValue& value) {
  const aehost::Time time = frame_time(clock_, frame);
  if (bulk_) {
    bulk_->Add(time, value);
    return;
  }
  std::int32_t index = 0;
  check((*single_)->InsertKeyframe(stream_, aehost::kCompTime, &time, &index), "inserting keyframe");
  check((*single_)->SetKeyframeValue(stream_, index, &value), "setting keyframe value");
}

void AegpKeyframeWriter::DisposeStream() {
  if (stream_ == nullptr) return;
  check(streams_->DisposeStream(std::exchange(stream_, nullptr)), "disposing stream");
}

// The effect stays on the layer; only the plug-in's reference goes.
void AegpKeyframeWriter::DisposeEffect() {
  if (effect_ == nullptr) return;
  check(effects_->DisposeEffect(std::exchange(effect_, nullptr)), "disposing effect");
}

void AegpKeyframeWriter::Close() {
  if (closed_) return;
  closed_ = true;
  EndSteps steps;
  if (bulk_) steps.Run([this] { bulk_->End(); });
  steps.Run([this] { DisposeStream(); });
  steps.Run([this] { DisposeEffect(); });
  if (group_) steps.Run([this] { group_->End(); });
  steps.Finish();
}
