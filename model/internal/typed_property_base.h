#pragma once
// Properties that have a value of type T.
#include "model/types/editable_object.h"
#include "model/types/property_control.h"

template <class T>
class TypedPropertyBase : public Property {
 public:
  // Only for objects that the property applies to.
  virtual T Get(EditableObject* object) = 0;
  virtual void Set(EditableObject* object, T value) = 0;

  void DestroyControl(PropertyControl* control) override { delete control; }
};
