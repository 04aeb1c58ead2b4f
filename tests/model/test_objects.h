#pragma once
// Small editable objects for the framework's tests: every value type of the property controls,
// each edit an undoable step on the object's queue, and a second class that the first one's
// properties do not apply to.
#include <string>

#include "model/action_queue.h"
#include "model/internal/change_value_action.h"
#include "model/editable.h"
#include "model/types/affine.h"
#include "model/types/enumerations.h"
#include "model/types/pixel_aspect_ratio.h"
#include "model/types/span.h"

namespace test {

class test_object : public Editable<test_object, EditableObject> {
 public:
  explicit test_object(ActionQueue& queue) : queue_(&queue) {}

  std::string Name() override { return "Test"; }
  static void RegisterProperties(PropertyTable& table);

  // The fields, read directly by the tests.
  int count = 0;  // kept within 0 to 100 by its setter
  unsigned int size = 0;
  float ratio = 0;
  double scale = 0;
  bool flag = false;
  Alignment alignment = Alignment::None;
  Span span;
  PixelAspectRatio aspect;
  types::basic_affine<double> placement;
  // How often each setter was called, successful or not.
  int setter_calls = 0;

  int Count() const { return count; }
  unsigned int Size() const { return size; }
  float Ratio() const { return ratio; }
  double Scale() const { return scale; }
  bool Flag() const { return flag; }
  Alignment GetAlignment() const { return alignment; }
  const Span& GetSpan() const { return span; }
  const PixelAspectRatio& Aspect() const { return aspect; }
  const types::basic_affine<double>& Placement() const { return placement; }

  bool SetCount(int v) { return Change(&test_object::count, v, "Change Count"); }
  bool SetSize(unsigned int v) { return Change(&test_object::size, v, "Change Size"); }
  bool SetRatio(float v) { return Change(&test_object::ratio, v, "Change Ratio"); }
  bool SetScale(double v) { return Change(&test_object::scale, v, "Change Scale"); }
  bool SetFlag(bool v) { return Change(&test_object::flag, v, "Change Flag"); }
  bool SetAlignment(Alignment v) { return Change(&test_object::alignment, v, "Change Alignment"); }
  bool SetSpan(const Span& v) { return Change(&test_object::span, v, "Change Span"); }
  bool SetAspect(const PixelAspectRatio& v) { return Change(&test_object::aspect, v, "Change Aspect"); }
  bool SetPlacement(const types::basic_affine<double>& v) {
    return Change(&test_object::placement, v, "Change Placement");
  }

 private:
  template <class T>
  class field_action : public ChangeValueAction<T> {
   public:
    field_action(test_object* target, T test_object::*field, T value, const char* name)
        : ChangeValueAction<T>(value, name), target_(target), field_(field) {}

   protected:
    T Current() override { return target_->*field_; }
    void Apply(T value) override { target_->Store(field_, value); }

   private:
    test_object* target_;
    T test_object::*field_;
  };

  template <class T>
  bool Change(T test_object::*field, T value, const char* name) {
    ++setter_calls;
    return queue_->Execute(new field_action<T>(this, field, value, name));
  }

  template <class T>
  void Store(T test_object::*field, T value) {
    if constexpr (std::is_same_v<T, int>) {
      if (field == &test_object::count) value = value < 0 ? 0 : (value > 100 ? 100 : value);
    }
    this->*field = value;
  }

  ActionQueue* queue_;
};

// An object of another class, with a property table of its own.
class other_object : public Editable<other_object, EditableObject> {
 public:
  std::string Name() override { return "Other"; }
  static void RegisterProperties(PropertyTable& table);

  int level = 0;
  int Level() const { return level; }
  void SetLevel(int v) { level = v; }
};

}  // namespace test
