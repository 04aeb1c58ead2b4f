#pragma once
// The composition as the trackline and the property editor see it: its one listener and its
// editable side. The TW::Composition operations and the property table join it with the
// composition actions.
#include <string>

#include "model/interface_object.h"
#include "model/types/tw_composition.h"

class CompositionDocument;

class TWCompInterface
    : public InterfaceObject<TWCompInterface, CompositionDocument, TW::Composition::EventListener> {
 public:
  using InterfaceObject::InterfaceObject;
  std::string Name() override { return "Composition"; }
  static void RegisterProperties(PropertyTable&) {}
};
