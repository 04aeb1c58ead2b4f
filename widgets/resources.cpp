#include "widgets/resources.h"

namespace MyFC {
namespace {

const ui::ResourceModule* module_of_this_library = nullptr;

}  // namespace

void SetResourceModule(const ui::ResourceModule* module) { module_of_this_library = module; }

const ui::ResourceModule* GetResourceModule() { return module_of_this_library; }

}  // namespace MyFC
