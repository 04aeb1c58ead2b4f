#include "model/comp_interface.h"

#include "model/internal/composition_actions.h"
#include "model/composition_document.h"
#include "model/internal/segment_list_actions.h"

bool TWCompInterface::IsEmpty() { return Length() == 0; }
int TWCompInterface::StartFrame() { return Holder().StartFrame(); }
bool TWCompInterface::SetStartFrame(int frame) { return Holder().Execute(new StartFrameAction(Holder(), frame)); }
int TWCompInterface::Length() { return Holder().FrameCount(); }
Span TWCompInterface::WorkArea() { return Holder().WorkArea(); }
bool TWCompInterface::SetWorkArea(Span area) { return Holder().Execute(new WorkAreaAction(Holder(), area)); }
int TWCompInterface::CurrentFrame() { return Holder().CurrentFrame(); }
void TWCompInterface::SetCurrentFrame(int frame) { Holder().SetCurrentFrame(frame); }
int TWCompInterface::ShownFrame() { return Holder().ShownFrame(); }
void TWCompInterface::SetShownFrame(int frame) { Holder().SetShownFrame(frame, true); }
int TWCompInterface::SegmentCount() { return Holder().SegmentCount(); }
TW::Segment* TWCompInterface::Segment(int index) { return &Holder().SegmentAt(index).Interface(); }
int TWCompInterface::ActiveSegment() { return Holder().ActiveSegment(); }
void TWCompInterface::SetActiveSegment(int index) { Holder().SetActiveSegment(index); }
TW::Overlay* TWCompInterface::Overlay() { return &Holder().Overlay().Interface(); }
bool TWCompInterface::IsOverlaySelected() { return Holder().IsOverlaySelected(); }
void TWCompInterface::SelectOverlay(bool selected) { Holder().SelectOverlay(selected); }

bool TWCompInterface::SelectSegment(int index) { return Holder().Execute(new SelectAction(Holder(), index)); }
bool TWCompInterface::SelectSegments(const std::vector<int>& indices) {
  return Holder().Execute(new SelectAction(Holder(), indices));
}
bool TWCompInterface::DeselectSegment(int index) { return Holder().Execute(new DeselectAction(Holder(), index)); }
bool TWCompInterface::SelectAllSegments() { return Holder().Execute(new SelectAction(Holder())); }
bool TWCompInterface::DeselectAllSegments() { return Holder().Execute(new DeselectAction(Holder())); }
bool TWCompInterface::CreateSegment(int frame, bool copy_active) {
  return Holder().Execute(new CreateSegmentAction(Holder(), frame, copy_active));
}
bool TWCompInterface::DeleteSegment() { return Holder().Execute(new DeleteSegmentAction(Holder())); }
bool TWCompInterface::MoveSegment(int index) { return Holder().Execute(new MoveSegmentAction(Holder(), index)); }

unsigned int TWCompInterface::Framerate() { return Holder().Framerate(); }
bool TWCompInterface::SetFramerate(unsigned int rate) { return Holder().Execute(new FramerateAction(Holder(), rate)); }
const PixelAspectRatio& TWCompInterface::PixelAspect() { return Holder().PixelAspect(); }
bool TWCompInterface::SetPixelAspect(const PixelAspectRatio& ratio) {
  return Holder().Execute(new PixelAspectAction(Holder(), ratio));
}
float TWCompInterface::ExportInaccuracy() { return Holder().ExportInaccuracy(); }
bool TWCompInterface::SetExportInaccuracy(float inaccuracy) {
  return Holder().Execute(new ExportInaccuracyAction(Holder(), inaccuracy));
}
TaskType TWCompInterface::Task() { return Holder().Task(); }
bool TWCompInterface::SetTask(TaskType task) { return Holder().Execute(new TaskTypeAction(Holder(), task)); }
ExportModel TWCompInterface::ExportModel() { return Holder().ExportModel(); }
bool TWCompInterface::SetExportModel(::ExportModel model) {
  return Holder().Execute(new ExportModelAction(Holder(), model));
}

Span TWCompInterface::ShownWorkArea() {
  const Span area = WorkArea();
  return {area.first + StartFrame(), area.last + StartFrame()};
}

bool TWCompInterface::SetShownWorkArea(int first, int last) {
  return SetWorkArea({first - StartFrame(), last - StartFrame()});
}
