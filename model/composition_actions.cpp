#include "model/internal/composition_actions.h"

#include <algorithm>

#include "model/composition_document.h"

StartFrameAction::StartFrameAction(CompositionDocument& document, int value)
    : CompositionValueAction(document, value, "Change Start Frame") {}
int StartFrameAction::Current() { return document_.startFrame; }
void StartFrameAction::Apply(int value) { document_.SetStartFrame(value); }

WorkAreaAction::WorkAreaAction(CompositionDocument& document, Span value)
    : CompositionValueAction(document, value, "Change Work Area") {}
Span WorkAreaAction::Current() { return document_.workArea; }
void WorkAreaAction::Apply(Span value) { document_.SetWorkArea(value.first, value.last); }

FramerateAction::FramerateAction(CompositionDocument& document, unsigned int value)
    : CompositionValueAction(document, value, "Change Framerate") {}
unsigned int FramerateAction::Current() { return document_.framerate; }
void FramerateAction::Apply(unsigned int value) {
  document_.framerate = value;
  document_.RefreshPropertyEditor();
}

PixelAspectAction::PixelAspectAction(CompositionDocument& document, PixelAspectRatio value)
    : CompositionValueAction(document, value, "Change Pixel Aspect Ratio"), valid_(value.num > 0 && value.den > 0) {}
bool PixelAspectAction::Do() { return valid_ && CompositionValueAction::Do(); }
PixelAspectRatio PixelAspectAction::Current() { return document_.pixelAspect; }
void PixelAspectAction::Apply(PixelAspectRatio value) {
  document_.pixelAspect = value;
  document_.RefreshPropertyEditor();
}

ExportInaccuracyAction::ExportInaccuracyAction(CompositionDocument& document, float value)
    : CompositionValueAction(document, value, "Change Export Inaccuracy") {}
float ExportInaccuracyAction::Current() { return document_.exportInaccuracy; }
void ExportInaccuracyAction::Apply(float value) {
  document_.exportInaccuracy = std::clamp(value, 0.0f, 10.0f);
  document_.RefreshPropertyEditor();
}

TaskTypeAction::TaskTypeAction(CompositionDocument& document, TaskType value)
    : CompositionValueAction(document, value, "Change Task") {}
TaskType TaskTypeAction::Current() { return document_.task; }
void TaskTypeAction::Apply(TaskType value) { document_.SetTask(value); }

ExportModelAction::ExportModelAction(CompositionDocument& document, ExportModel value)
    : CompositionValueAction(document, value, "Change Export Model") {}
ExportModel ExportModelAction::Current() { return document_.exportModel; }
void ExportModelAction::Apply(ExportModel value) {
  document_.exportModel = value;
  document_.RefreshPropertyEditor();
}
