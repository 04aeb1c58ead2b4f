#pragma once
// The overlay as the trackline and the property editor see it: its one listener and its
// editable side. The TW::Overlay operations and the property table join it with the overlay
// actions.
#include <string>

#include "model/interface_object.h"
#include "model/types/tw_overlay.h"

class OverlayData;

class TWOverlayInterface : public InterfaceObject<TWOverlayInterface, OverlayData, TW::Overlay::EventListener> {
 public:
  using InterfaceObject::InterfaceObject;
  std::string Name() override { return "Overlay"; }
  static void RegisterProperties(PropertyTable&) {}
};
