#include "model/overlay_data.h"

#include <algorithm>
#include <limits>
#include <cstdint>
#include <utility>

#include "core/message_box.h"
#include "image/image_sequence.h"
#include "interchange/message.h"
#include "interchange/transformations_payload.h"
#include "model/composition_document.h"

OverlayData::OverlayData(CompositionDocument& document) : document_(document) {
  Reset();
  ApplyDefaults();
}

// With the overlay still empty, the alignment applies to nothing: only the two preferences are
// stored.
void OverlayData::ApplyDefaults() {
  alignment = document_.Shell().OverlayAlignment();
  alphaInterpretation = document_.Shell().OverlayAlpha();
  ApplyAlignment();
}

void OverlayData::ApplyAlignment() {
  if (alignment == ::Alignment::None || IsEmpty() || document_.FrameCount() == 0) return;
  // Signed: an overlay larger than the composition gets its far edge on the composition's.
  const double dx = static_cast<double>(std::int64_t{document_.FrameSize().width} - std::int64_t{frameSize.width});
  const double dy = static_cast<double>(std::int64_t{document_.FrameSize().height} - std::int64_t{frameSize.height});
  Affine placed = types::identity<double>();
  if (alignment == ::Alignment::TopRight || alignment == ::Alignment::BottomRight) placed.x = dx;
  if (alignment == ::Alignment::BottomLeft || alignment == ::Alignment::BottomRight) placed.y = dy;
  const ::Alignment kept = alignment;
  SetInitialTransform(placed);
  alignment = kept;
}

bool OverlayData::Load(const std::vector<std::string>& files, bool ask_about_alpha) {
  FrameSize size;
  if (!Examine(files, ask_about_alpha, size)) return false;
  Adopt(files, size);
  return true;
}

bool OverlayData::Examine(const std::vector<std::string>& files, bool ask_about_alpha, FrameSize& size) const {
  if (document_.FrameCount() == 0 || files.empty()) return false;
  bool has_alpha = false;
  read_image_size(files.front(), size, &has_alpha);
  return !ask_about_alpha || has_alpha ||
         WarningBox("You have an image with no Alpha channel.\nWhen loaded as Overlay it will not lead to\n"
                    "meaningful results. Proceed?",
                    BoxButtons::ok_cancel) != BoxAnswer::cancel;
}

void OverlayData::Adopt(const std::vector<std::string>& files, FrameSize size) {
  const bool was_empty = IsEmpty();
  frameSize = size;
  frameFiles = files;
  if (IsStill()) {
    sourceOffset = 0;
    trimming = {0, document_.FrameCount()};
  } else {
    sourceOffset = document_.CurrentFrame();
    trimming = {0, static_cast<int>(files.size())};
  }
  matchFrame = document_.CurrentFrame();
  if (was_empty) ApplyDefaults();
  overlayInterface_.Notify(&TW::Overlay::EventListener::Loaded);
  document_.UpdateSegmentMap();
  document_.Shell().UpdateFrame(false);
  document_.RefreshPropertyEditor();
}

void OverlayData::SetSourceOffset(int offset) {
  if (IsStill()) return;
  offset = std::clamp(offset, -trimming.last, document_.FrameCount() - trimming.first);
  if (offset == sourceOffset) return;
  sourceOffset = offset;
  TimeLineChanged(&TW::Overlay::EventListener::SourceOffsetChanged);
}

void OverlayData::SetTrimming(int first, int last) {
  last = std::max(last, first);
  const int n = FrameCount();
  const Span limited{std::clamp(first, 0, n), std::clamp(last, 0, n)};
  if (limited == trimming) return;
  trimming = limited;
  TimeLineChanged(&TW::Overlay::EventListener::TrimmingChanged);
}

void OverlayData::SetMatchFrame(int frame) {
  frame = frame < 0 ? 0 : std::min(frame, document_.FrameCount() - 1);
  if (frame == matchFrame) return;
  matchFrame = frame;
  TimeLineChanged(&TW::Overlay::EventListener::MatchFrameChanged);
}

void OverlayData::TimeLineChanged(void (TW::Overlay::EventListener::*slot)()) {
  overlayInterface_.Notify(slot);
  document_.UpdateSegmentMap();
  document_.RefreshPropertyEditor();
}

void OverlayData::SetAlignment(::Alignment value) {
  if (value == alignment) return;
  alignment = value;
  ApplyAlignment();
  LookChanged();
}

void OverlayData::SetAlphaInterpretation(::AlphaInterpretation value) {
  if (value == alphaInterpretation) return;
  alphaInterpretation = value;
  LookChanged();
}

void OverlayData::SetInitialTransform(const Affine& t) {
  const Affine& s = initialTransform;
  if (t.x == s.x && t.y == s.y && t.xx == s.xx && t.xy == s.xy && t.yx == s.yx && t.yy == s.yy) return;
  alignment = ::Alignment::None;
  initialTransform = t;
  LookChanged();
}

void OverlayData::LookChanged() {
  document_.Shell().UpdateFrame(false);
  document_.RefreshPropertyEditor();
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
  out.Set(activeRange_.first, transformCache_, initialTransform, document_.ExportInaccuracy(), document_.Task(),
          document_.ExportModel());
}

void OverlayData::MakeTransformationsMessage(Message& message) {
  TransformationsPayload payload;
  GetTransformations(payload);
  message.Create(MessageType::Transformations);
  xml::archive ar(message.Root(), false);
  SerializeTransformations(ar, payload);
}

void OverlayData::SetLoadedTransforms(int first, std::vector<Affine> transforms) {
  // A stored first frame may lie anywhere; the range ends at the last frame an int can name.
  const auto room = static_cast<std::size_t>(std::numeric_limits<int>::max() - std::max(first, 0));
  if (transforms.size() > room) transforms.resize(room);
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

bool OverlayData::IsSelected() const { return document_.IsOverlaySelected(); }
