#pragma once
// TypedProperty<T> gives each value type its control: a text edit for numbers, a check box for
// bool, a drop-down for the types with a display table. Composite values (spans, pixel aspect
// ratios, affine transformations) add one child row per element; editing an element sets the
// whole value, so it is one change and one undo step.
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/control_factory.h"
#include "model/internal/typed_property_base.h"
#include "model/internal/typed_property_control.h"
#include "model/types/affine.h"
#include "model/types/display_table.h"
#include "model/types/enumerations.h"
#include "model/types/pixel_aspect_ratio.h"
#include "model/types/span.h"

template <class T>
class EnumPropertyBase : public TypedPropertyBase<T> {
 public:
  // Entry i of T's display table, null outside it.
  virtual const DisplayEntry<T>* Entry(int index) { return display_entry<T>(index); }
  // The name shown for a value that is in no entry.
  virtual std::string CustomName() { return custom_display_name<T>(); }
  virtual int EntryCount() { return display_count<T>(); }

  PropertyControl* CreateControl(const ObjectList& objects) override {
    auto binding = std::make_unique<EnumPropertyBinding<T>>(this, objects);
    return InstalledControlFactory().CreateDropDownControl(std::move(binding)).release();
  }
};

template <class T>
concept TextPropertyValue = std::same_as<T, unsigned int> || std::same_as<T, int> ||
                            std::same_as<T, float> || std::same_as<T, double>;

template <class T>
concept TablePropertyValue = std::is_enum_v<T> || std::same_as<T, Still>;

template <class T>
class TypedProperty;

template <class T>
  requires TextPropertyValue<T>
class TypedProperty<T> : public TypedPropertyBase<T> {
 public:
  PropertyControl* CreateControl(const ObjectList& objects) override {
    auto binding = std::make_unique<TextPropertyBinding<T>>(this, objects);
    return InstalledControlFactory().CreateTextControl(std::move(binding)).release();
  }
};

template <>
class TypedProperty<bool> : public TypedPropertyBase<bool> {
 public:
  PropertyControl* CreateControl(const ObjectList& objects) override {
    auto binding = std::make_unique<CheckPropertyBinding>(this, objects);
    return InstalledControlFactory().CreateCheckControl(std::move(binding)).release();
  }
};

template <class T>
  requires TablePropertyValue<T>
class TypedProperty<T> : public EnumPropertyBase<T> {};

// Base is TypedPropertyBase<T> or EnumPropertyBase<T>. Owns its element properties.
template <class T, class Base>
class CompositeProperty : public Base {
 public:
  PropertyTable* Children() override { return &elements_; }

 protected:
  void AddElement(const std::string& name, std::unique_ptr<Property> element) {
    elements_[name] = element.get();
    owned_.push_back(std::move(element));
  }

 private:
  PropertyTable elements_;
  std::vector<std::unique_ptr<Property>> owned_;
};

// One element E of the parent's value T.
template <class T, class E>
class CompositeElementProperty : public TypedProperty<E> {
 public:
  CompositeElementProperty(TypedPropertyBase<T>* parent, E T::*element, std::string hint = {})
      : parent_(parent), element_(element), hint_(std::move(hint)) {}

  std::string Hint(const ObjectList&) override { return hint_; }
  void SetHint(const std::string& text) override { hint_ = text; }
  bool AppliesTo(EditableObject* object) override { return parent_->AppliesTo(object); }
  E Get(EditableObject* object) override { return parent_->Get(object).*element_; }
  void Set(EditableObject* object, E value) override {
    T whole = parent_->Get(object);
    whole.*element_ = value;
    parent_->Set(object, whole);
  }

 private:
  TypedPropertyBase<T>* parent_;
  E T::*element_;
  std::string hint_;
};

template <>
class TypedProperty<Span> : public CompositeProperty<Span, TypedPropertyBase<Span>> {
 public:
  TypedProperty() {
    AddElement("From", std::make_unique<CompositeElementProperty<Span, int>>(this, &Span::first));
    AddElement("To", std::make_unique<CompositeElementProperty<Span, int>>(this, &Span::last));
  }
};

// The drop-down of the standard ratios, and the two elements for a custom one.
template <>
class TypedProperty<PixelAspectRatio>
    : public CompositeProperty<PixelAspectRatio, EnumPropertyBase<PixelAspectRatio>> {
 public:
  TypedProperty() {
    // The same texts in both hint languages.
    AddElement("x", std::make_unique<CompositeElementProperty<PixelAspectRatio, int>>(
                        this, &PixelAspectRatio::num, "width of a pixel in relative units"));
    AddElement("y", std::make_unique<CompositeElementProperty<PixelAspectRatio, unsigned int>>(
                        this, &PixelAspectRatio::den, "height of a pixel in relative units"));
  }
};

// Six elements; their hints are set by the registration of the object that shows one.
template <>
class TypedProperty<types::basic_affine<double>>
    : public CompositeProperty<types::basic_affine<double>, TypedPropertyBase<types::basic_affine<double>>> {
 public:
  TypedProperty() {
    using Affine = types::basic_affine<double>;
    const std::pair<const char*, double Affine::*> elements[] = {
        {"x", &Affine::x}, {"y", &Affine::y}, {"xx", &Affine::xx},
        {"xy", &Affine::xy}, {"yx", &Affine::yx}, {"yy", &Affine::yy}};
    for (const auto& [name, element] : elements) {
      AddElement(name, std::make_unique<CompositeElementProperty<Affine, double>>(this, element));
    }
  }
};
