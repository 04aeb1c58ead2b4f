#include "model/internal/overlay_actions.h"

#include <utility>

#include "model/composition_document.h"
#include "model/overlay_data.h"

int OverlayOffsetAction::Current() { return overlay_.sourceOffset; }
void OverlayOffsetAction::Apply(int value) { overlay_.SetSourceOffset(value); }

Span OverlayTrimmingAction::Current() { return overlay_.trimming; }
void OverlayTrimmingAction::Apply(Span value) { overlay_.SetTrimming(value.first, value.last); }

int OverlayMatchAction::Current() { return overlay_.matchFrame; }
void OverlayMatchAction::Apply(int value) { overlay_.SetMatchFrame(value); }

const types::basic_affine<double>& OverlayTransformAction::Current() { return overlay_.initialTransform; }
void OverlayTransformAction::Apply(const types::basic_affine<double>& value) { overlay_.SetInitialTransform(value); }

bool OverlayAlignmentAction::Do() {
  placement_ = overlay_.initialTransform;
  return OverlayValueAction::Do();
}

// Setting None computes nothing, so the placement is put back first; an alignment of before
// then places the overlay again.
void OverlayAlignmentAction::Undo() {
  overlay_.SetInitialTransform(placement_);
  OverlayValueAction::Undo();
}

Alignment OverlayAlignmentAction::Current() { return overlay_.alignment; }
void OverlayAlignmentAction::Apply(Alignment value) { overlay_.SetAlignment(value); }

AlphaInterpretation OverlayAlphaAction::Current() { return overlay_.alphaInterpretation; }
void OverlayAlphaAction::Apply(AlphaInterpretation value) { overlay_.SetAlphaInterpretation(value); }

bool OverlayClearAction::Do() {
  if (overlay_.IsEmpty()) return false;
  files_ = overlay_.frameFiles;
  sourceOffset_ = overlay_.sourceOffset;
  trimming_ = overlay_.trimming;
  matchFrame_ = overlay_.matchFrame;
  activeRange_ = overlay_.ActiveRange();
  initialTransform_ = overlay_.initialTransform;
  alphaInterpretation_ = overlay_.alphaInterpretation;
  selected_ = overlay_.IsSelected();
  overlay_.Clear();
  return true;
}

// Loading sets offset, trimming and match frame from the current frame; the snapshot's values
// are put back after it. The operation's name stays on the stack when this throws, so the
// report names it.
void OverlayClearAction::Undo() {
  CompositionDocument& document = overlay_.Document();
  document.Shell().PushOperation("reloading overlay");
  try {
    overlay_.Load(files_, false);
    overlay_.SetSourceOffset(sourceOffset_);
    overlay_.SetTrimming(trimming_.first, trimming_.last);
    overlay_.SetMatchFrame(matchFrame_);
    overlay_.SetActiveRange(activeRange_.first, activeRange_.last);
    overlay_.SetInitialTransform(initialTransform_);
    overlay_.SetAlphaInterpretation(alphaInterpretation_);
    document.SelectOverlay(selected_);
  } catch (...) {
    overlay_.Clear();
    throw;
  }
  document.Shell().PopOperation();
}

OverlayImportAction::OverlayImportAction(OverlayData& overlay, std::vector<std::string> files)
    : overlay_(overlay), files_(std::move(files)), clear_(overlay) {}

bool OverlayImportAction::Do() {
  DocumentShell& shell = overlay_.Document().Shell();
  shell.PushOperation("importing overlay");
  FrameSize size;
  if (!overlay_.Examine(files_, !loadedOnce_, size)) {
    shell.PopOperation();
    return false;
  }
  previousCleared_ = clear_.Do();
  overlay_.Adopt(files_, size);
  shell.PopOperation();
  loadedOnce_ = true;
  return true;
}

void OverlayImportAction::Undo() {
  if (previousCleared_) {
    clear_.Undo();
  } else {
    overlay_.Clear();
  }
}
