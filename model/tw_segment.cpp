#include "model/tw_segment.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "core/main_window.h"
#include "core/message_box.h"
#include "model/composition_document.h"
#include "model/segment_messages.h"
#include "model/segment_processor.h"

namespace {

std::uint64_t NextId() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

bool IsFinite(const TWSegment::Affine& a) {
  return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.xx) && std::isfinite(a.xy) &&
         std::isfinite(a.yx) && std::isfinite(a.yy);
}

// L·Sⁿ, the last known transformation L carried on by n more steps S away from the key frame.
// A singular transformation before L has no inverse and so gives no step: the motion then
// holds at L, as it does when the powers overflow.
TWSegment::Affine Extrapolated(const TWSegment::Affine& last, const TWSegment::Affine& step, int n) {
  if (!IsFinite(step)) return last;
  const TWSegment::Affine result = types::compose(last, types::affine_power(step, n));
  return IsFinite(result) ? result : last;
}

SegmentProcessor& Processor() {
  SegmentProcessor* processor = InstalledSegmentProcessor();
  if (processor == nullptr) throw std::logic_error("no segment processor is installed");
  return *processor;
}

}  // namespace

TWSegment::TWSegment(CompositionDocument* document, int key_frame)
    : document_(document), key_frame_(key_frame), time_span_{key_frame, key_frame + 1}, id_(NextId()) {
  data_span_ = data_->DataSpan(key_frame_);
  SetTimeSpan(key_frame - 5, key_frame + 6);
}

TWSegment::TWSegment() : id_(NextId()) {}

TWSegment::~TWSegment() {
  if (document_ != nullptr) document_->Shell().ForgetMask(mask_);
}

void TWSegment::AttachToDocument(CompositionDocument* document) {
  document_ = document;
  CheckMaskSize(mask_.width, mask_.height, document->FrameSize());
  const int n = document->FrameCount();
  if (key_frame_ < 0 || key_frame_ >= n) {
    throw std::runtime_error("segment origin (" + std::to_string(key_frame_) + ") out of the composition");
  }
  time_span_.first = std::clamp(time_span_.first, 0, n);
  time_span_.last = std::clamp(time_span_.last, 0, n);
}

void TWSegment::CheckMaskSize(std::int64_t mask_width, std::int64_t mask_height, FrameSize frame) {
  if (mask_width != frame.width || mask_height != frame.height) {
    throw std::runtime_error("incompatible segment mask dimensions (" + std::to_string(mask_width) + ", " +
                             std::to_string(mask_height) + ")");
  }
}

void TWSegment::SetLoaded(int key_frame, Span time_span, Span data_span) {
  key_frame_ = key_frame;
  time_span_ = time_span;
  data_span_ = data_span;
}

bool TWSegment::IsActive() const {
  return document_ != nullptr && document_->ActiveSegment() >= 0 &&
         document_->ActiveSegment() < document_->SegmentCount() &&
         &document_->SegmentAt(document_->ActiveSegment()) == this;
}

bool TWSegment::IsMaskEdited() const { return document_ != nullptr && document_->Shell().EditedSegment() == this; }

TWSegment::Affine TWSegment::TransformAt(int frame) const {
  std::unique_lock guard(lock_);
  const TWSegmentData& d = *data_;
  const Span e = d.DataSpan(key_frame_);
  if (frame >= e.first && frame < e.last) {
    return frame < key_frame_ ? d.backward[static_cast<std::size_t>(key_frame_ - frame - 1)]
                              : d.forward[static_cast<std::size_t>(frame - key_frame_)];
  }
  const bool before = frame < key_frame_;
  const std::vector<Affine>& list = before ? d.backward : d.forward;
  const auto b = static_cast<int>(list.size());
  // Forward, the first element is the key frame's identity and no step.
  if (b <= (before ? 0 : 1)) return types::identity<double>();
  const Affine last = list[static_cast<std::size_t>(b - 1)];
  const bool single = b == (before ? 1 : 2);
  const Affine previous = single ? types::identity<double>() : list[static_cast<std::size_t>(b - 2)];
  guard.unlock();
  const Affine step = single ? last : types::compose(last, types::inverse(previous));
  const int n = before ? key_frame_ - frame - b : frame - key_frame_ - b + 1;
  return Extrapolated(last, step, n);
}

const std::string& TWSegment::FrameFileName(int frame) const {
  return document_->FrameFiles()[static_cast<std::size_t>(frame)];
}

void TWSegment::SetTimeSpan(int first, int last) {
  const int n = document_ != nullptr ? document_->FrameCount() : 0;
  first = std::min(std::clamp(first, 0, n), key_frame_);
  last = std::max(std::clamp(last, 0, n), key_frame_ + 1);
  if (Span{first, last} == time_span_) return;
  time_span_ = {first, last};
  interface_.Notify(&TW::Segment::EventListener::TimeSpanChanged);
  if (document_ == nullptr) return;
  document_->UpdateSegmentMap();
  document_->RefreshPropertyEditor();
}

void TWSegment::SetDataSpan(int first, int last) {
  if (Span{first, last} == data_span_) return;
  data_span_ = {first, last};
  interface_.Notify(&TW::Segment::EventListener::DataSpanChanged);
  if (document_ != nullptr) document_->SegmentDataChanged();
}

void TWSegment::SetParameters(const SegmentParams& params) {
  const SegmentParams limited = LimitedParameters(params);
  if (limited == params_) return;
  params_ = limited;
  if (document_ == nullptr) return;
  document_->Shell().UpdateFrame(false);
  document_->RefreshPropertyEditor();
}

void TWSegment::SetMask(const img::bitmask& mask) {
  if (&mask != &mask_) {
    // A frame being composed may be reading the mask that is about to be overwritten.
    if (document_ != nullptr) document_->Shell().StopComposing();
    mask_.resize(mask.width, mask.height, 4);
    const std::size_t row_bytes = (mask.width + 7) / 8;
    for (std::uint32_t y = 0; y < mask.height; ++y) std::copy_n(mask.rows[y], row_bytes, mask_.rows[y]);
  }
  if (document_ == nullptr) return;
  document_->Shell().ForgetMask(mask_);
  if (IsMaskEdited()) document_->Shell().ReloadMask();
}

void TWSegment::SetData(std::shared_ptr<TWSegmentData> data) {
  data_ = std::move(data);
  DataChanged();
  timing_.Reset();
}

void TWSegment::TrimData() {
  const Span k{std::min(std::max(data_span_.first, time_span_.first), time_span_.last),
               std::min(std::max(data_span_.last, time_span_.first), time_span_.last)};
  data_ = std::make_shared<TWSegmentData>(*data_, Span{k.first - key_frame_, k.last - key_frame_});
  DataChanged();
}

void TWSegment::DataChanged() {
  const Span e = data_->DataSpan(key_frame_);
  SetDataSpan(e.first, e.last);
}

void TWSegment::SetSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  interface_.Notify(&TW::Segment::EventListener::StateChanged);
}

void TWSegment::SetQueued(SegmentState state) {
  if (state == state_) return;
  state_ = state;
  interface_.Notify(&TW::Segment::EventListener::StateChanged);
  if (document_ != nullptr) document_->RefreshPropertyEditor();
}

void TWSegment::BeginMaskEditing() {
  if (state_ == SegmentState::Idle && document_ != nullptr) document_->Shell().BeginMaskEditing(*this);
}

void TWSegment::EndMaskEditing() {
  if (IsMaskEdited()) document_->Shell().EndMaskEditing();
}

bool TWSegment::StartProcessing() {
  if ((time_span_.first >= data_span_.first && time_span_.last <= data_span_.last) || state_ != SegmentState::Idle) {
    return false;
  }
  const std::uint64_t count = mask_.count();
  if (count == 0 || count == static_cast<std::uint64_t>(mask_.width) * mask_.height) {
    WarningBox("Segment mask is empty.");
    return false;
  }
  EndMaskEditing();
  Processor().Queue(*this);
  return true;
}

void TWSegment::RequestCancel() {
  if (SegmentProcessor* processor = InstalledSegmentProcessor()) processor->Remove(*this);
}

void TWSegment::CancelProcessing() {
  RequestCancel();
  if (state_ == SegmentState::Idle) return;
  SegmentProcessor& processor = Processor();
  document_->Shell().WaitServingPosts(processor.IdleEvent(), [this] { return state_ == SegmentState::Idle; });
}

void TWSegment::AddFrameTransform(bool forward, Span& span, const Affine& t) {
  int frame = 0;
  {
    std::lock_guard guard(lock_);
    if (forward) {
      data_->forward.push_back(t);
      frame = span.last++;
    } else {
      data_->backward.push_back(t);
      frame = --span.first;
    }
  }
  if (document_ != nullptr) PostToMainWindow(new SegmentDataSpanMessage(*this, span.first, span.last, frame));
}
