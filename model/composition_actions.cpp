#include "model/internal/composition_actions.h"

#include "model/composition_document.h"

StartFrameAction::StartFrameAction(CompositionDocument& document, int value)
    : CompositionValueAction(document, value, "Change Start Frame") {}
int StartFrameAction::Current() { return document_.StartFrame(); }
void StartFrameAction::Apply(int value) { document_.SetStartFrame(value); }

WorkAreaAction::WorkAreaAction(CompositionDocument& document, Span value)
    : CompositionValueAction(document, value, "Change Work Area") {}
Span WorkAreaAction::Current() { return document_.WorkArea(); }
void WorkAreaAction::Apply(Span value) { document_.SetWorkArea(value.first, value.last); }

FramerateAction::FramerateAction(CompositionDocument& document, unsigned int value)
    : CompositionValueAction(document, value, "Change Framerate") {}
unsigned int FramerateAction::Current() { return document_.Framerate(); }
void FramerateAction::Apply(unsigned int value) { document_.SetFramerate(value); }

PixelAspectAction::PixelAspectAction(CompositionDocument& document, PixelAspectRatio value)
    : CompositionValueAction(document, value, "Change Pixel Aspect Ratio"), valid_(value.num > 0 && value.den > 0) {}
bool PixelAspectAction::Do() { return valid_ && CompositionValueAction::Do(); }
PixelAspectRatio PixelAspectAction::Current() { return document_.PixelAspect(); }
void PixelAspectAction::Apply(PixelAspectRatio value) { document_.SetPixelAspect(value); }

ExportInaccuracyAction::ExportInaccuracyAction(CompositionDocument& document, float value)
    : CompositionValueAction(document, value, "Change Export Inaccuracy") {}
float ExportInaccuracyAction::Current() { return document_.ExportInaccuracy(); }
void ExportInaccuracyAction::Apply(float value) { document_.SetExportInaccuracy(value); }

TaskTypeAction::TaskTypeAction(CompositionDocument& document, TaskType value)
    : CompositionValueAction(document, value, "Change Task") {}
TaskType TaskTypeAction::Current() { return document_.Task(); }
void TaskTypeAction::Apply(TaskType value) { document_.SetTask(value); }

ExportModelAction::ExportModelAction(CompositionDocument& document, ExportModel value)
    : CompositionValueAction(document, value, "Change Export Model") {}
ExportModel ExportModelAction::Current() { return document_.ExportModel(); }
void ExportModelAction::Apply(ExportModel value) { document_.SetExportModel(value); }
