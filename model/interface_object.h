#pragma once
// What the composition's, the overlay's and the segment's interface objects share: the owner
// they stand for, their one listener and their editable side. Each notification calls one slot
// of the attached listener, and nothing while none is attached; a second listener replaces the
// first, null detaches. Self provides Name and the property registration of Editable.
#include "model/editable.h"

template <class Self, class Owner, class Listener>
class InterfaceObject : public Editable<Self, EditableObject> {
 public:
  explicit InterfaceObject(Owner& owner) : owner_(owner) {}
  InterfaceObject(const InterfaceObject&) = delete;
  InterfaceObject& operator=(const InterfaceObject&) = delete;

  Owner& Holder() const { return owner_; }
  void SetEventListener(Listener* listener) { listener_ = listener; }
  void Notify(void (Listener::*slot)()) const {
    if (listener_ != nullptr) (listener_->*slot)();
  }

 private:
  Owner& owner_;
  Listener* listener_ = nullptr;
};
