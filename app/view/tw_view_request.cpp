// Building the composite requests of frames and handing them to the Merger.
#include <mutex>

#include "app/view/tw_view.h"
#include "core/exception.h"
#include "model/composition_document.h"
#include "model/tw_segment.h"
#include "platform/ui/application.h"

namespace {

bool in_span(int frame, const Span& span) { return span.first <= frame && frame < span.last; }

}  // namespace

bool TWView::InMotionRange(int frame) const { return in_span(frame, document_.Overlay().ActiveRange()); }

MergeDetails TWView::BuildRequest(int frame) {
  MergeDetails r;
  style_.CopyInto(r);
  r.Width = static_cast<std::uint32_t>(document_.FrameSize().width);
  r.Height = static_cast<std::uint32_t>(document_.FrameSize().height);
  OverlayData& overlay = document_.Overlay();
  const bool shown = !overlay.frameFiles.empty() &&
                     in_span(frame, {overlay.sourceOffset + overlay.trimming.first, overlay.sourceOffset + overlay.trimming.last});
  const bool moves = shown && InMotionRange(frame);
  bool compensate = moves && document_.Task() == TaskType::MotionCompensation;
  if (editMode_ == MaskEditing) {
    r.Mask = false;
    compensate = false;
  }
  if (frame < 0 || frame >= document_.FrameCount()) {
    r.Underlay = false;
  } else {
    r.UnderlayFile = &document_.FrameFiles()[static_cast<std::size_t>(frame)];
    if (compensate) r.UnderlayTransform = types::inverse(overlay.TransformAt(frame));
  }
  r.MaskImage = GetMaskForFrame(frame, r.MaskTransform, compensate);
  if (r.MaskImage == nullptr) r.Mask = false;
  if (!shown) {
    r.Overlay = false;
    return r;
  }
  r.OverlayFile = overlay.IsStill() ? overlay.frameFiles.front()
                                    : overlay.frameFiles[static_cast<std::size_t>(frame - overlay.sourceOffset)];
  r.AlphaInterpretation = overlay.alphaInterpretation;
  r.OverlayTransform = moves && !compensate ? types::compose(overlay.TransformAt(frame), overlay.initialTransform)
                                            : overlay.initialTransform;
  return r;
}

int TWView::RequestFrame(int frame) {
  const MergeDetails request = BuildRequest(frame);
  if (merger_.QueueIfNew(request) == Merger::Handover::queued) return Queued;
  if (displayed_.Shows(request)) return OnScreen;
  if (merger_.IsBusy()) return Composing;
  merger_.Requeue(request);
  return Queued;
}

int TWView::UpdateFrame(bool force) {
  if (!exists()) return Nothing;
  if (!HasComposition()) {
    displayed_.Release();
    InvalidateImage();
    return Nothing;
  }
  if (document_.ShownFrame() == -1) return Nothing;
  displayed_.AwaitRepaint();
  const int result = RequestFrame(document_.ShownFrame());
  if (result != OnScreen) return result;
  const bool painted = displayed_.StopAwaitingRepaint();
  if (painted && !TintSettingsChanged() && !force) {
    ScheduleNextFrame(true);
  } else {
    InvalidateImage();
  }
  return result;
}

TWSegment* TWView::MaskSegment(int frame) const {
  if (playMode_ == Follow && followed_ != nullptr) {
    for (int i = 0; i < document_.SegmentCount(); ++i) {
      if (&document_.SegmentAt(i) == followed_) return followed_;
    }
  }
  if (document_.ActiveSegment() >= 0 && document_.ActiveSegment() < document_.SegmentCount())
    return &document_.SegmentAt(document_.ActiveSegment());
  const std::vector<std::int32_t>& map = document_.SegmentMap();
  if (frame < 0 || frame >= static_cast<int>(map.size())) return nullptr;
  const int index = map[static_cast<std::size_t>(frame)];
  return index >= 0 && index < document_.SegmentCount() ? &document_.SegmentAt(index) : nullptr;
}

const img::bitmask* TWView::GetMaskForFrame(int frame, Affine& transform, bool compensate) {
  TWSegment* segment = MaskSegment(frame);
  if (segment == nullptr || !in_span(frame, segment->TimeSpan())) return nullptr;
  const bool undo_motion = compensate && InMotionRange(frame);
  if (segment->Parameters().OriginalMaskInAllFrames) {
    transform = Affine{};
  } else {
    std::lock_guard guard(segment->Lock());
    transform = segment->TransformAt(frame);
  }
  if (undo_motion) transform = types::compose(types::inverse(document_.Overlay().TransformAt(frame)), transform);
  return &segment->Mask();
}

// A composition that reads the mask must end before the mask's frames go: it may be reading
// a mask that is being overwritten or freed, and its frame would be stored after the drop.
// The request dropped here (or by StopComposing before the mask was overwritten) is asked
// for again; when the shown frame is on screen that only repaints what needs it.
void TWView::ForgetMask(const img::bitmask* mask) {
  if (merger_.IsBusy()) StopComposing();
  if (displayed_.ShowsMask(mask)) displayed_.Release();
  merger_.cache().ForgetMask(mask);
  UpdateFrame(false);
}

void TWView::WriteShownFrame(ImageWriter& writer) {
  (void)ui::PumpUntil(merger_.idle_event());
  const MergeDetails request = BuildRequest(document_.ShownFrame());
  displayed_.WithFrame([&](const CacheEntry* frame) {
    if (!frame || !frame->key.Equals(CacheKey(request))) {
      std::string text = "Frame " + document_.ShownFrameText() + " could not be composed";
      const std::string failure = merger_.LastFailure();
      if (!failure.empty()) text += ": " + failure;
      throw xtd::exception(text);
    }
    writer.Write(frame->image);
    return false;
  });
}
