#pragma once
// The segment as the trackline and the property editor see it: its one listener and its
// editable side. The TW::Segment operations and the property table join it with the segment
// actions.
#include <string>

#include "model/interface_object.h"
#include "model/types/tw_segment.h"

class TWSegment;

class TWSegmentInterface : public InterfaceObject<TWSegmentInterface, TWSegment, TW::Segment::EventListener> {
 public:
  using InterfaceObject::InterfaceObject;
  std::string Name() override { return "Segment"; }
  static void RegisterProperties(PropertyTable&) {}
};
