#pragma once
// Properties bound to the interface class I of the edited object through a getter and a setter
// of I. The setter goes through the interface, so every edit is an undoable step.
#include <functional>
#include <string>
#include <utility>

#include "model/internal/typed_property.h"
#include "model/types/property_control.h"

template <class I, class T>
class SimplePropertyBase : public TypedProperty<T> {
 public:
  explicit SimplePropertyBase(std::string hint) : hint_(std::move(hint)) {}

  std::string Hint(const ObjectList&) override { return hint_; }
  void SetHint(const std::string& text) override { hint_ = text; }
  bool AppliesTo(EditableObject* object) override { return dynamic_cast<I*>(object) != nullptr; }

 protected:
  static I& Target(EditableObject* object) { return dynamic_cast<I&>(*object); }

 private:
  std::string hint_;
};

// Value is T, or const T& for the types passed by reference. The getter and setter are any
// callables on I&, typically member functions; the setter's result is dropped.
template <class I, class T, class Value>
class BasicSimpleProperty : public SimplePropertyBase<I, T> {
 public:
  using Getter = std::function<Value(I&)>;
  using Setter = std::function<void(I&, Value)>;

  BasicSimpleProperty(std::string hint, Getter getter, Setter setter)
      : SimplePropertyBase<I, T>(std::move(hint)), getter_(std::move(getter)), setter_(std::move(setter)) {}

  T Get(EditableObject* object) override { return getter_(this->Target(object)); }
  void Set(EditableObject* object, T value) override { setter_(this->Target(object), value); }

 private:
  Getter getter_;
  Setter setter_;
};

template <class I, class T>
using SimpleProperty = BasicSimpleProperty<I, T, T>;

template <class I, class T>
using SimplePropertyRef = BasicSimpleProperty<I, T, const T&>;

// Shows its controls read-only.
template <class P>
class ReadOnlyProperty : public P {
 public:
  using P::P;

  void UpdateControl(const ObjectList&, PropertyControl* control) override {
    control->SetState(PropertyControl::read_only);
  }
};

// A read-only simple property: its Set does nothing.
template <class I, class T>
class SimpleReadOnlyProperty : public ReadOnlyProperty<SimpleProperty<I, T>> {
 public:
  SimpleReadOnlyProperty(std::string hint, typename SimpleProperty<I, T>::Getter getter)
      : ReadOnlyProperty<SimpleProperty<I, T>>(std::move(hint), std::move(getter), {}) {}

  void Set(EditableObject*, T) override {}
};
