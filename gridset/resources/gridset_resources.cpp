#include "gridset/resources/gridset_resources.h"

namespace gridset {

const ui::ResourceModule& GridsetResources() {
  static const ui::ResourceModule module("Gridset");
  return module;
}

}  // namespace gridset
