#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/tw_action_queue.h"
#include "model/internal/typed_property_control.h"
#include "tests/model/fake_control_factory.h"
#include "tests/model/fake_shell.h"
#include "tests/model/headless_editor.h"
#include "tests/model/test_objects.h"

namespace {

// Two objects on one queue, edited together or alone.
class PropertyControls : public ::testing::Test {
 protected:
  PropertyControls() { queue.SetLimit(1000); }

  Property* Top(const std::string& key) { return a.Properties()->at(key); }
  void EditBoth() { editor.set_objects({&a, &b}); }

  // A control made directly, outside the editor, over the list.
  std::unique_ptr<test::fake_control> Make(const std::string& key, const ObjectList& objects) {
    return std::unique_ptr<test::fake_control>(dynamic_cast<test::fake_control*>(Top(key)->CreateControl(objects)));
  }

  test::fake_control_factory factory;
  test::fake_shell shell;
  TWActionQueue queue{shell};
  test::test_object a{queue};
  test::test_object b{queue};
  test::headless_editor editor;
};

TEST_F(PropertyControls, ObjectsThatDisagreeShowNothingAndGiveTheFirstValue) {
  a.count = 3;
  b.count = 4;
  EditBoth();
  test::fake_control& count = editor.control("Count");
  EXPECT_EQ(count.shown(), "");
  int value = 0;
  EXPECT_FALSE(dynamic_cast<TypedPropertyControlBase<int>&>(*count.text()).GetValue(value));
  EXPECT_EQ(value, 3);
  b.count = 3;
  EXPECT_EQ(count.shown(), "3");
}

TEST_F(PropertyControls, DropDownCurrentChoice) {
  struct Case {
    const char* what;
    ObjectList objects;
    Alignment first, second;
    bool agree;
    int index;
  };
  const Alignment outside = static_cast<Alignment>(9);
  const Case cases[] = {
      {"one object", {&a}, Alignment::TopRight, Alignment::None, true, 2},
      {"values differ", {&a, &b}, Alignment::BottomLeft, Alignment::None, false, 3},
      {"empty list", {}, Alignment::TopRight, Alignment::TopRight, false, -1},
      {"shared value outside the table", {&a, &b}, outside, outside, true, -1},
      {"first value outside the table", {&a, &b}, outside, Alignment::None, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    a.alignment = c.first;
    b.alignment = c.second;
    auto control = Make("Alignment", c.objects);
    int index = 99;
    EXPECT_EQ(control->drop_down()->GetCurrentIndex(index), c.agree);
    EXPECT_EQ(index, c.index);
  }
  auto control = Make("Alignment", {&a});
  EXPECT_EQ(control->drop_down()->GetCount(), 5);
  EXPECT_EQ(control->drop_down()->GetChoiceName(4), "Bottom-Right");
  EXPECT_EQ(control->drop_down()->GetOtherName(), "");
}

TEST_F(PropertyControls, PixelAspectRatiosShowByProportion) {
  editor.set_object(&a);
  test::fake_control& aspect = editor.control("Aspect");
  a.aspect = {1536, 1440};
  EXPECT_EQ(aspect.shown(), "D1/DV PAL");
  a.aspect = {5, 4};
  EXPECT_EQ(aspect.shown(), "Custom");
  aspect.choose(3);
  EXPECT_EQ(a.aspect.num, 768);
  EXPECT_EQ(a.aspect.den, 720u);
  EXPECT_EQ(queue.Size(), 1u);
  // 1536:1440 is the entry already shown: the setter stores 768:720, the same proportion,
  // and records no step.
  a.aspect = {1536, 1440};
  aspect.choose(3);
  EXPECT_EQ(queue.Size(), 1u);
  EXPECT_EQ(a.aspect.num, 768);
}

TEST_F(PropertyControls, SelectingCallsEverySetterUnlessTheIndexIsMinusOne) {
  a.alignment = Alignment::TopLeft;
  b.alignment = Alignment::None;
  EditBoth();
  test::fake_control& alignment = editor.control("Alignment");
  alignment.choose(-1);
  EXPECT_EQ(a.setter_calls + b.setter_calls, 0);
  alignment.choose(1);
  EXPECT_EQ(a.setter_calls, 1);  // it held the entry already
  EXPECT_EQ(b.setter_calls, 1);
  EXPECT_EQ(b.alignment, Alignment::TopLeft);
  EXPECT_EQ(queue.Size(), 1u);
  alignment.click_name();  // the objects agree: the next entry
  EXPECT_EQ(a.alignment, Alignment::TopRight);
  a.alignment = Alignment::BottomRight;
  alignment.click_name();  // they disagree: the first entry
  EXPECT_EQ(a.alignment, Alignment::None);
  EXPECT_EQ(b.alignment, Alignment::None);
}

TEST_F(PropertyControls, EditingAnElementSetsTheWholeValueInOneStep) {
  a.span = {10, 20};
  editor.set_object(&a);
  EXPECT_TRUE(editor.control("Span/From").type("3"));
  EXPECT_EQ(a.span, (Span{3, 20}));
  EXPECT_EQ(queue.Size(), 1u);
  EXPECT_EQ(queue.NextUndo()->Name(), "Change Span");
  EXPECT_EQ(editor.control("Span/To").shown(), "20");
  queue.Undo();
  EXPECT_EQ(a.span, (Span{10, 20}));
  EXPECT_TRUE(editor.control("Placement/yx").type("0.5"));
  EXPECT_EQ(a.placement.yx, 0.5);
  EXPECT_EQ(a.placement.xx, 1.0);
  EXPECT_TRUE(editor.control("Aspect/y").type("1440"));
  EXPECT_EQ(a.aspect.den, 1440u);
  EXPECT_EQ(a.aspect.num, 1);
}

TEST_F(PropertyControls, TextsSetEveryObjectOrNothing) {
  a.count = 1;
  b.count = 2;
  EditBoth();
  test::fake_control& count = editor.control("Count");
  for (const char* invalid : {"12a", "12 ", "", "1.5"}) {
    SCOPED_TRACE(invalid);
    EXPECT_FALSE(count.type(invalid));
  }
  EXPECT_FALSE(editor.control("Size").type("-3"));
  EXPECT_EQ(a.setter_calls + b.setter_calls, 0);
  EXPECT_TRUE(count.type(" 7"));
  EXPECT_EQ(a.count, 7);
  EXPECT_EQ(b.count, 7);
  EXPECT_EQ(queue.Size(), 2u);  // one step per object
  // The setter clamps to 100: the second edit to 150 changes nothing and leaves no step.
  EXPECT_TRUE(count.type("150"));
  EXPECT_TRUE(count.type("150"));
  EXPECT_EQ(a.count, 100);
  EXPECT_EQ(queue.Size(), 4u);
  EXPECT_TRUE(editor.control("Ratio").type("0.25"));
  EXPECT_EQ(a.ratio, 0.25f);
  EXPECT_EQ(editor.control("Scale").shown(), "0");
}

TEST_F(PropertyControls, ACheckClickSetsTheNegationOfTheFirstValue) {
  a.flag = true;
  b.flag = false;
  EditBoth();
  test::fake_control& flag = editor.control("Flag");
  EXPECT_EQ(flag.shown(), "");
  flag.click();
  EXPECT_FALSE(a.flag);
  EXPECT_FALSE(b.flag);
  EXPECT_EQ(flag.shown(), "unchecked");
  flag.click();
  EXPECT_TRUE(a.flag);
  EXPECT_TRUE(b.flag);
  // Over no object a click does nothing.
  Make("Flag", {})->check()->Toggle();
}

TEST_F(PropertyControls, AControlKeepsItsOwnListOfObjects) {
  ObjectList objects{&a, &b};
  auto control = Make("Count", objects);
  objects.clear();
  EXPECT_TRUE(control->type("9"));
  EXPECT_EQ(a.count, 9);
  EXPECT_EQ(b.count, 9);
  const auto& base = dynamic_cast<TypedPropertyControlBase<int>&>(*control->text());
  EXPECT_EQ(base.Objects(), (ObjectList{&a, &b}));
  EXPECT_EQ(base.PropertyOf(), Top("Count"));
}

}  // namespace
