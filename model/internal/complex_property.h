#pragma once
// One row combining two properties: the first gives the hint and the control, the second the
// children. Neither is owned.
#include <string>

#include "model/types/editable_object.h"

template <class P1, class P2>
class ComplexProperty : public Property {
 public:
  ComplexProperty(P1* first, P2* second) : first_(first), second_(second) {}

  std::string Hint(const ObjectList& objects) override { return first_->Hint(objects); }
  void SetHint(const std::string& text) override { first_->SetHint(text); }
  PropertyControl* CreateControl(const ObjectList& objects) override { return first_->CreateControl(objects); }
  void DestroyControl(PropertyControl* control) override { first_->DestroyControl(control); }
  void UpdateControl(const ObjectList& objects, PropertyControl* control) override {
    first_->UpdateControl(objects, control);
  }
  PropertyTable* Children() override { return second_->Children(); }
  bool IsGroup() override { return second_->IsGroup(); }
  bool AppliesTo(EditableObject* object) override {
    return first_->AppliesTo(object) && second_->AppliesTo(object);
  }

 private:
  P1* first_;
  P2* second_;
};
