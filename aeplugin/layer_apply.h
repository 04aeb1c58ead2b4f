#pragma once
// Writing transformations into a layer of the host's project, and importing a project as a
// composition.
#include "interchange/project_payload.h"
#include "interchange/transformations_payload.h"
#include "platform/aehost/host_types.h"

// Applies the transformations to the layer (null: the active layer); false when there is no
// usable AV layer.
bool ApplyTransformationsToLayer(const TransformationsPayload& payload, aehost::LayerH layer);
// The new composition's item; null, with nothing done, for a project without underlay frames.
aehost::ItemH ImportProject(const ProjectPayload& payload);
