#pragma once
// The model side of the property controls: the common value of the edited objects, the setting
// of a value on all of them, and the three bindings that the widget framework's controls call.
#include <stdexcept>
#include <string>

#include "model/internal/property_text.h"
#include "model/internal/typed_property_base.h"
#include "model/types/property_bindings.h"
#include "model/types/display_table.h"
#include "model/internal/values_differ.h"

template <class T>
class EnumPropertyBase;

template <class T>
class TypedPropertyControlBase {
 public:
  // The control keeps its own copy of the list; the objects stay the caller's.
  TypedPropertyControlBase(TypedPropertyBase<T>* property, const ObjectList& objects)
      : property_(property), objects_(objects) {}

  // The first object's value; true when every object shares it. The first object that differs
  // ends the read. An empty list gives false and leaves the value alone.
  bool GetValue(T& value) const {
    if (objects_.empty()) return false;
    auto object = objects_.begin();
    value = property_->Get(*object);
    for (++object; object != objects_.end(); ++object) {
      if (ValuesDiffer<T>(property_->Get(*object), value)) return false;
    }
    return true;
  }

  // Sets the value on every object, in list order, whatever it holds now.
  void SetValue(T value) {
    for (EditableObject* object : objects_) property_->Set(object, value);
  }

  [[nodiscard]] TypedPropertyBase<T>* PropertyOf() const { return property_; }
  [[nodiscard]] const ObjectList& Objects() const { return objects_; }

 private:
  TypedPropertyBase<T>* property_;
  ObjectList objects_;
};

template <class T>
class TextPropertyBinding : public TextBinding, public TypedPropertyControlBase<T> {
 public:
  using TypedPropertyControlBase<T>::TypedPropertyControlBase;

  bool Format(std::string& text) const override {
    T value{};
    if (!this->GetValue(value)) return false;
    text = FormatPropertyValue(value);
    return true;
  }
  void Parse(const std::string& text) override { this->SetValue(ParsePropertyValue<T>(text)); }
};

class CheckPropertyBinding : public CheckBinding, public TypedPropertyControlBase<bool> {
 public:
  using TypedPropertyControlBase<bool>::TypedPropertyControlBase;

  bool GetValue(bool& value) const override { return TypedPropertyControlBase<bool>::GetValue(value); }
  // The objects' agreement does not matter: the first object's value decides for all.
  void Toggle() override {
    if (Objects().empty()) return;
    bool first = false;
    GetValue(first);
    SetValue(!first);
  }
};

template <class T>
class EnumPropertyBinding : public DropDownBinding, public TypedPropertyControlBase<T> {
 public:
  EnumPropertyBinding(EnumPropertyBase<T>* property, const ObjectList& objects)
      : TypedPropertyControlBase<T>(property, objects), property_(property) {}

  int GetCount() const override { return property_->EntryCount(); }
  std::string GetChoiceName(int i) const override {
    const DisplayEntry<T>* entry = property_->Entry(i);
    return entry == nullptr ? std::string() : std::string(entry->name);
  }
  std::string GetOtherName() const override { return property_->CustomName(); }
  bool GetCurrentIndex(int& index) const override {
    T value{};
    const bool agree = this->GetValue(value);
    index = this->Objects().empty() ? -1 : IndexOf(value);
    return agree;
  }
  void Select(int i) override {
    const DisplayEntry<T>* entry = property_->Entry(i);
    if (entry != nullptr) this->SetValue(entry->value);
  }

 private:
  int IndexOf(const T& value) const {
    for (int i = 0; i < property_->EntryCount(); ++i) {
      if (!ValuesDiffer<T>(property_->Entry(i)->value, value)) return i;
    }
    return -1;
  }

  EnumPropertyBase<T>* property_;
};
