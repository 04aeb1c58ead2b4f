#pragma once
// The property table of the interface class I: one per class, filled by I's registration
// function on the first call and kept until program exit. I derives from its model interface
// first and from Editable<I, EditableObject> second, implements Name itself and provides
//   static void RegisterProperties(PropertyTable& table);
// which inserts every top-level property, and every group's children into the group.
#include "model/types/editable_object.h"

template <class I, class Base>
class Editable : public Base {
 public:
  PropertyTable* Properties() override {
    // Made on first use, so that no order of static initialisation can find it unfilled.
    static PropertyTable table = [] {
      PropertyTable filled;
      I::RegisterProperties(filled);
      return filled;
    }();
    return &table;
  }
};
