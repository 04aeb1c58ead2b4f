// How the view follows a segment being tracked: in follow mode it shows each computed frame the
// compositor has time for, and the last one shown becomes current when tracking ends.
#include "app/frame_shell.h"
#include "app/view/tw_view.h"
#include "model/composition_document.h"

void FrameShell::SegmentProcessingEnded(TWSegment& segment) {
  TWView& view = frame_.view();
  view.SetFollowed(nullptr);
  CompositionDocument& document = *segment.Document();
  if (view.GetPlayMode() == TWView::Follow && !document.AnySegmentQueued()) document.SetCurrentFrame(document.ShownFrame());
}

// A busy compositor skips the frame: the UI thread never waits for it here.
void FrameShell::SegmentFrameComputed(TWSegment& segment, int frame) {
  TWView& view = frame_.view();
  view.SetFollowed(&segment);
  if (view.GetPlayMode() != TWView::Follow)
    view.UpdateFrame(false);
  else if (view.merger().idle_event().wait(0))
    segment.Document()->SetShownFrame(frame, false);
}
