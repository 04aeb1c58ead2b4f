#include "model/overlay_interface.h"

#include "model/composition_document.h"
#include "model/internal/overlay_actions.h"
#include "model/overlay_data.h"

namespace {

bool Run(OverlayData& overlay, Action* action) { return overlay.Document().Execute(action); }

}  // namespace

bool TWOverlayInterface::Import(const std::vector<std::string>& files) {
  return Run(Holder(), new OverlayImportAction(Holder(), files));
}
bool TWOverlayInterface::Clear() { return Run(Holder(), new OverlayClearAction(Holder())); }
bool TWOverlayInterface::IsEmpty() { return Holder().IsEmpty(); }
bool TWOverlayInterface::IsStill() { return Holder().IsStill(); }
bool TWOverlayInterface::IsSelected() { return Holder().IsSelected(); }
int TWOverlayInterface::SourceOffset() { return Holder().sourceOffset; }
bool TWOverlayInterface::SetSourceOffset(int offset) { return Run(Holder(), new OverlayOffsetAction(Holder(), offset)); }
int TWOverlayInterface::FrameCount() { return Holder().FrameCount(); }
Span TWOverlayInterface::Trimming() { return Holder().trimming; }
bool TWOverlayInterface::SetTrimming(Span trimming) {
  return Run(Holder(), new OverlayTrimmingAction(Holder(), trimming));
}
Span TWOverlayInterface::ActiveRange() { return Holder().ActiveRange(); }
int TWOverlayInterface::MatchFrame() { return Holder().matchFrame; }
bool TWOverlayInterface::SetMatchFrame(int frame) { return Run(Holder(), new OverlayMatchAction(Holder(), frame)); }
const types::basic_affine<double>& TWOverlayInterface::InitialTransform() { return Holder().initialTransform; }
bool TWOverlayInterface::SetInitialTransform(const types::basic_affine<double>& t) {
  return Run(Holder(), new OverlayTransformAction(Holder(), t));
}
Alignment TWOverlayInterface::Alignment() { return Holder().alignment; }
bool TWOverlayInterface::SetAlignment(::Alignment alignment) {
  return Run(Holder(), new OverlayAlignmentAction(Holder(), alignment));
}
AlphaInterpretation TWOverlayInterface::AlphaInterpretation() { return Holder().alphaInterpretation; }
bool TWOverlayInterface::SetAlphaInterpretation(::AlphaInterpretation alpha) {
  return Run(Holder(), new OverlayAlphaAction(Holder(), alpha));
}
