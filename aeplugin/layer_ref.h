#pragma once
// A layer of the host's project with the Layer Suite holder that queries it, held for a whole
// apply run and lent to the keyframe writer.
#include <cstdint>

#include "aeplugin/suite_holder.h"

struct LayerRef {
  Suite<aehost::LayerSuite7> suite;
  aehost::LayerH handle = nullptr;
};

// The pixel size of the layer's source item.
void GetLayerSourceSize(const LayerRef& layer, std::int32_t& width, std::int32_t& height);
