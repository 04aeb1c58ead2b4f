#include "model/control_factory.h"

#include <stdexcept>
#include <utility>

namespace {

// Constant-initialised: valid before any static initialiser runs.
PropertyControlFactory* installed_factory = nullptr;

}  // namespace

PropertyControlFactory* SetPropertyControlFactory(PropertyControlFactory* factory) {
  return std::exchange(installed_factory, factory);
}

PropertyControlFactory& InstalledControlFactory() {
  if (installed_factory == nullptr) throw std::logic_error("no property control factory is installed");
  return *installed_factory;
}
