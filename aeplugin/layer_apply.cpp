#include "aeplugin/layer_apply.h"

#include <stdexcept>

// The keyframe writer and the import are not part of this build yet: both end with an error
// the user can read instead of doing half of the work.
bool ApplyTransformationsToLayer(const TransformationsPayload&, aehost::LayerH) {
  throw std::runtime_error("applying transformations to a layer is not available in this build");
}

aehost::ItemH ImportProject(const ProjectPayload& payload) {
  if (payload.underlay_files->empty()) return nullptr;
  throw std::runtime_error("importing a project is not available in this build");
}
