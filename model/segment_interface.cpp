#include "model/segment_interface.h"

#include "model/composition_document.h"
#include "model/internal/segment_actions.h"
#include "model/tw_segment.h"

namespace {

bool Run(TWSegment& segment, Action* action) { return segment.Document()->Execute(action); }

}  // namespace

bool TWSegmentInterface::IsActive() { return Holder().IsActive(); }
bool TWSegmentInterface::IsSelected() { return Holder().IsActive(); }
int TWSegmentInterface::KeyFrame() { return Holder().KeyFrame(); }
Span TWSegmentInterface::TimeSpan() { return Holder().TimeSpan(); }
bool TWSegmentInterface::SetTimeSpan(Span span) { return Run(Holder(), new SegmentTimeSpanAction(Holder(), span)); }
Span TWSegmentInterface::DataSpan() { return Holder().DataSpan(); }
bool TWSegmentInterface::IsQueued() { return Holder().IsQueued(); }
bool TWSegmentInterface::StartProcessing() { return Holder().StartProcessing(); }
void TWSegmentInterface::CancelProcessing() { Holder().CancelProcessing(); }
bool TWSegmentInterface::IsMaskEdited() { return Holder().IsMaskEdited(); }
void TWSegmentInterface::BeginMaskEditing() { Holder().BeginMaskEditing(); }
void TWSegmentInterface::EndMaskEditing() { Holder().EndMaskEditing(); }
const SegmentParams& TWSegmentInterface::Parameters() { return Holder().Parameters(); }
bool TWSegmentInterface::SetParameters(const SegmentParams& params) {
  return Run(Holder(), new SegmentParamsAction(Holder(), params));
}
const img::bitmask& TWSegmentInterface::Mask() { return Holder().Mask(); }
bool TWSegmentInterface::SetMask(const img::bitmask& mask) { return Run(Holder(), new SegmentMaskAction(Holder(), mask)); }
bool TWSegmentInterface::TrimData() { return Run(Holder(), new SegmentTrimAction(Holder())); }

Span TWSegmentInterface::ShownTimeSpan() {
  const int start = Holder().Document()->StartFrame();
  const Span span = TimeSpan();
  return {span.first + start, span.last + start};
}

bool TWSegmentInterface::SetShownTimeSpan(int first, int last) {
  const int start = Holder().Document()->StartFrame();
  return SetTimeSpan({first - start, last - start});
}
