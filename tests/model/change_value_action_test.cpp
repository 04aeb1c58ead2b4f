#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "model/action_queue.h"
#include "model/internal/change_value_action.h"
#include "model/types/affine.h"
#include "model/types/pixel_aspect_ratio.h"
#include "model/types/span.h"

namespace {

// A value behind a setter that may clamp or refuse, as the model's setters do.
template <class T>
struct target {
  T value{};
  std::function<T(const T& wanted, const T& now)> setter = [](const T& wanted, const T&) { return wanted; };
};

template <class T, class Value>
class target_action : public BasicChangeValueAction<T, Value> {
 public:
  target_action(target<T>& t, Value v) : BasicChangeValueAction<T, Value>(v, "Change It"), target_(&t) {}

 protected:
  Value Current() override { return target_->value; }
  void Apply(Value v) override { target_->value = target_->setter(v, target_->value); }

 private:
  target<T>* target_;
};

// Executes old -> new through a queue; gives whether a step was recorded.
template <class T, class Value = T>
bool Records(const T& old_value, const T& new_value) {
  ActionQueue queue;
  target<T> t{old_value};
  const bool recorded = queue.Execute(new target_action<T, Value>(t, new_value));
  EXPECT_EQ(queue.Size(), recorded ? 1u : 0u);
  return recorded;
}

TEST(ChangeValueAction, EachTypeHasItsChangeTest) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(Records(5, 5));
  EXPECT_TRUE(Records(5, 6));
  EXPECT_TRUE(Records(0u, 4000000000u));
  EXPECT_FALSE(Records(std::nanf(""), std::nanf("")));
  EXPECT_FALSE(Records(0.5f, std::nanf("")));  // unordered counts as equal
  EXPECT_FALSE(Records(0.0f, -0.0f));
  EXPECT_TRUE(Records(0.5f, 0.25f));
  EXPECT_FALSE(Records(Span{1, 5}, Span{1, 5}));
  EXPECT_TRUE(Records(Span{1, 5}, Span{1, 6}));
  EXPECT_TRUE(Records(Span{1, 5}, Span{0, 5}));
  EXPECT_FALSE(Records(PixelAspectRatio{1, 1}, PixelAspectRatio{2, 2}));  // the same proportion
  EXPECT_TRUE(Records(PixelAspectRatio{1, 1}, PixelAspectRatio{1, 2}));
  EXPECT_FALSE(Records(PixelAspectRatio{1, 1}, PixelAspectRatio{0, 0}));  // 0:0 equals every ratio
  using Affine = types::basic_affine<double>;
  Affine moved;
  moved.xy = 1e-12;
  EXPECT_FALSE((Records<Affine, const Affine&>(Affine{}, Affine{})));
  EXPECT_TRUE((Records<Affine, const Affine&>(Affine{}, moved)));
  Affine undefined;
  undefined.x = nan;
  EXPECT_TRUE((Records<Affine, const Affine&>(Affine{}, undefined)));  // a double differs, NaN too
}

TEST(ChangeValueAction, AClampOrARefusalThatKeepsTheValueLeavesNoStep) {
  ActionQueue queue;
  target<int> clamped{10, [](const int& wanted, const int&) { return wanted > 10 ? 10 : wanted; }};
  EXPECT_FALSE(queue.Execute(new target_action<int, int>(clamped, 12)));
  target<int> refusing{3, [](const int&, const int& now) { return now; }};
  EXPECT_FALSE(queue.Execute(new target_action<int, int>(refusing, 4)));
  EXPECT_EQ(queue.Size(), 0u);
  // A clamp to another value is a change, undone to the value before.
  EXPECT_TRUE(queue.Execute(new target_action<int, int>(clamped, -20 + 25)));
  EXPECT_EQ(clamped.value, 5);
  queue.Undo();
  EXPECT_EQ(clamped.value, 10);
}

TEST(ChangeValueAction, RedoReadsTheOldValueAgain) {
  ActionQueue queue;
  target<int> t{1};
  queue.Execute(new target_action<int, int>(t, 2));
  queue.Undo();
  EXPECT_EQ(t.value, 1);
  t.value = 7;  // changed meanwhile without a step
  queue.Redo();
  EXPECT_EQ(t.value, 2);
  queue.Undo();
  EXPECT_EQ(t.value, 7);
  EXPECT_EQ(queue.At(0).Name(), "Change It");
}

// The value reached its new state without the step (nothing to redo): the step stays undone
// and the next Undo does not revert a change it did not make.
TEST(ChangeValueAction, ARedoThatChangesNothingIsNotCounted) {
  ActionQueue queue;
  target<int> t{1};
  queue.Execute(new target_action<int, int>(t, 2));
  queue.Undo();
  t.value = 2;
  queue.Redo();
  EXPECT_EQ(queue.Position(), 1);
  EXPECT_EQ(queue.Total(), 0);
  queue.Undo();
  EXPECT_EQ(t.value, 2);
}

}  // namespace
