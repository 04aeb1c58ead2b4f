#pragma once
// A row with children. Base is Property, or EnumPropertyBase<T> for a group that also has a
// value. The group is the table of its children and does not own them.
#include <string>
#include <utility>

#include "model/types/editable_object.h"

template <class Base>
class PropertyGroup : public Base, public PropertyTable {
 public:
  // A group flag of true makes a heading row without a value of its own.
  explicit PropertyGroup(int group, std::string hint = {}) : group_(group), hint_(std::move(hint)) {}

  PropertyTable* Children() override { return this; }
  bool IsGroup() override { return group_ != 0; }
  std::string Hint(const ObjectList&) override { return hint_; }
  void SetHint(const std::string& text) override { hint_ = text; }
  // A group applies where all its children do; an empty one applies everywhere.
  bool AppliesTo(EditableObject* object) override {
    for (const auto& [name, child] : static_cast<const PropertyTable&>(*this)) {
      if (!child->AppliesTo(object)) return false;
    }
    return true;
  }

 private:
  int group_;
  std::string hint_;
};
