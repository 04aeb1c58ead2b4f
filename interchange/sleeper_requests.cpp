#include "interchange/sleeper_requests.h"

#include "interchange/after_effects_commands.h"

void ImageSequenceReceipt::Execute() {
  if (payload.type == MessageType::Underlay) {
    application_.NewProjectFromReceipt(*payload.files, payload.frame_rate, payload.pixel_aspect, payload.start_frame);
  } else {
    application_.ImportOverlayFiles(*payload.files);
  }
}

void TransformationsRequest::Execute() { commands_.OnAfterEffectsExportTransformations(); }

void ProjectRequest::Execute() { commands_.OnAfterEffectsExportProject(); }
