#include "model/overlay_data.h"

#include <algorithm>
#include <utility>

#include "interchange/message.h"
#include "interchange/transformations_payload.h"
#include "model/composition_document.h"

OverlayData::OverlayData(CompositionDocument& document) : document_(document) {
  Reset();
  ApplyDefaults();
}

// With the overlay still empty, taking the defaults only stores the two preferences.
void OverlayData::ApplyDefaults() {
  alignment = document_.Shell().OverlayAlignment();
  alphaInterpretation = document_.Shell().OverlayAlpha();
}

int OverlayData::FrameCount() const {
  if (IsStill()) return document_.FrameCount();
  return static_cast<int>(frameFiles.size());
}

const OverlayData::Affine& OverlayData::TransformAt(int frame) {
  const auto i = static_cast<std::size_t>(frame - activeRange_.first);
  Affine& entry = transformCache_[i];
  if (computedStamps_[i] != generation_) {
    document_.TransformBetween(matchFrame, frame, entry);
    computedStamps_[i] = generation_;
  }
  return entry;
}

void OverlayData::SetActiveRange(int first, int last) {
  const int lo = sourceOffset;
  const int hi = sourceOffset + FrameCount();
  first = std::clamp(first, lo, hi);
  last = std::clamp(last, lo, hi);
  if (first > last) first = last = 0;
  if (Span{first, last} != activeRange_) {
    activeRange_ = {first, last};
    overlayInterface_.Notify(&TW::Overlay::EventListener::ActiveRangeChanged);
  }
  const auto size = static_cast<std::size_t>(last - first);
  transformCache_.resize(size);
  computedStamps_.resize(size);
  ForgetTransforms();
}

void OverlayData::ComputeAllTransforms() {
  for (int f = activeRange_.first; f < activeRange_.last; ++f) TransformAt(f);
}

void OverlayData::GetTransformations(TransformationsPayload& out) {
  ComputeAllTransforms();
  out.Set(activeRange_.first, transformCache_, initialTransform, document_.exportInaccuracy, document_.task,
          document_.exportModel);
}

void OverlayData::MakeTransformationsMessage(Message& message) {
  TransformationsPayload payload;
  GetTransformations(payload);
  message.Create(MessageType::Transformations);
  xml::archive ar(message.Root(), false);
  SerializeTransformations(ar, payload);
}

void OverlayData::SetLoadedTransforms(int first, std::vector<Affine> transforms) {
  activeRange_ = {first, first + static_cast<int>(transforms.size())};
  transformCache_ = std::move(transforms);
  ForgetTransforms();
  computedStamps_.assign(transformCache_.size(), generation_);
}

void OverlayData::Reset() {
  sourceOffset = 0;
  trimming = {0, 0};
  matchFrame = 0;
  activeRange_ = {0, 0};
  frameFiles.clear();
  frameSize = {0, 0};
  initialTransform = types::identity<double>();
}

void OverlayData::Clear() {
  if (IsSelected()) document_.SelectOverlay(false);
  Reset();
  overlayInterface_.Notify(&TW::Overlay::EventListener::Cleared);
  document_.Shell().UpdateFrame(false);
}

bool OverlayData::IsSelected() const { return document_.overlaySelected; }
