#include "aeplugin/layer_ref.h"

#include "aeplugin/ae_exception.h"

void GetLayerSourceSize(const LayerRef& layer, std::int32_t& width, std::int32_t& height) {
  aehost::ItemH source = nullptr;
  check(layer.suite->GetLayerSourceItem(layer.handle, &source), "getting layer's source item");
  const Suite<aehost::ItemSuite4> items;
  check(items->GetItemDimensions(source, &width, &height), "getting item's dimensions");
}
