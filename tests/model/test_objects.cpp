#include "tests/model/test_objects.h"

#include "model/internal/complex_property.h"
#include "model/hint_language.h"
#include "model/internal/property_group.h"
#include "model/internal/simple_property.h"

namespace test {

namespace {

// A read-only row whose hint has two languages.
class bilingual_property : public SimpleReadOnlyProperty<test_object, int> {
 public:
  bilingual_property() : SimpleReadOnlyProperty<test_object, int>("", &test_object::Count) {}
  std::string Hint(const ObjectList&) override { return LocalizedHint("how many", "сколько"); }
};

// A row with a value of its own and children.
class aligned_group : public PropertyGroup<EnumPropertyBase<Alignment>> {
 public:
  aligned_group() : PropertyGroup<EnumPropertyBase<Alignment>>(0, "aligned") {}
  Alignment Get(EditableObject* object) override { return dynamic_cast<test_object&>(*object).GetAlignment(); }
  void Set(EditableObject* object, Alignment value) override {
    dynamic_cast<test_object&>(*object).SetAlignment(value);
  }
};

}  // namespace

void test_object::RegisterProperties(PropertyTable& table) {
  using T = test_object;
  static SimpleProperty<T, int> count("count hint", &T::Count, &T::SetCount);
  static SimpleProperty<T, unsigned int> size("", &T::Size, &T::SetSize);
  static SimpleProperty<T, float> ratio("", &T::Ratio, &T::SetRatio);
  static SimpleProperty<T, double> scale("", &T::Scale, &T::SetScale);
  static SimpleProperty<T, bool> flag("", &T::Flag, &T::SetFlag);
  static SimpleProperty<T, Alignment> alignment("", &T::GetAlignment, &T::SetAlignment);
  static SimplePropertyRef<T, Span> span("", &T::GetSpan, &T::SetSpan);
  static SimplePropertyRef<T, PixelAspectRatio> aspect("", &T::Aspect, &T::SetAspect);
  static SimplePropertyRef<T, types::basic_affine<double>> placement("", &T::Placement, &T::SetPlacement);
  static bilingual_property read_only;
  static SimpleProperty<other_object, int> foreign("", &other_object::Level, &other_object::SetLevel);
  static PropertyGroup<Property> group(1, "a heading");
  static PropertyGroup<Property> empty_group(1);
  static PropertyGroup<Property> mixed_group(1);
  static SimpleProperty<T, int> count_again("count again", &T::Count, &T::SetCount);
  static PropertyGroup<Property> complex_children(0);
  static ComplexProperty<SimpleProperty<T, int>, PropertyGroup<Property>> complex(&count_again, &complex_children);
  static aligned_group aligned;

  table["Count"] = &count;
  table["Size"] = &size;
  table["Ratio"] = &ratio;
  table["Scale"] = &scale;
  table["Flag"] = &flag;
  table["Alignment"] = &alignment;
  table["Span"] = &span;
  table["Aspect"] = &aspect;
  table["Placement"] = &placement;
  table["Read only"] = &read_only;
  table["Group"] = &group;
  table["Empty group"] = &empty_group;
  table["Mixed group"] = &mixed_group;
  table["Complex"] = &complex;
  table["Aligned"] = &aligned;
  group["size"] = &size;
  group["Flag"] = &flag;
  mixed_group["Count"] = &count;
  mixed_group["Level"] = &foreign;
  complex_children["Scale"] = &scale;
  aligned["Ratio"] = &ratio;
}

void other_object::RegisterProperties(PropertyTable& table) {
  static SimpleProperty<other_object, int> level("", &other_object::Level, &other_object::SetLevel);
  table["Level"] = &level;
}

}  // namespace test
