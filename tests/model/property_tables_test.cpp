#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/hint_language.h"
#include "model/tw_action_queue.h"
#include "tests/model/fake_control_factory.h"
#include "tests/model/fake_shell.h"
#include "tests/model/headless_editor.h"
#include "tests/model/test_objects.h"

namespace {

using Paths = std::vector<std::string>;

class PropertyTables : public ::testing::Test {
 protected:
  PropertyTables() { queue.SetLimit(1000); }

  Property* Top(const std::string& key) { return object.Properties()->at(key); }

  test::fake_control_factory factory;
  test::fake_shell shell;
  TWActionQueue queue{shell};
  test::test_object object{queue};
  test::other_object other;
  test::headless_editor editor;
};

TEST_F(PropertyTables, RowsInByteOrderOfTheirKeys) {
  editor.set_object(&object);
  EXPECT_EQ(editor.paths(),
            (Paths{"Aligned", "Aligned/Ratio", "Alignment", "Aspect", "Aspect/x", "Aspect/y", "Complex", "Complex/Scale", "Count",
                   "Empty group", "Flag", "Group", "Group/Flag", "Group/size", "Placement", "Placement/x",
                   "Placement/xx", "Placement/xy", "Placement/y", "Placement/yx", "Placement/yy", "Ratio",
                   "Read only", "Scale", "Size", "Span", "Span/From", "Span/To"}));
  editor.set_object(&other);
  EXPECT_EQ(editor.paths(), Paths{"Level"});
}

TEST_F(PropertyTables, OneTablePerClassFilledOnce) {
  test::test_object second(queue);
  EXPECT_EQ(object.Properties(), second.Properties());
  EXPECT_NE(static_cast<void*>(object.Properties()), static_cast<void*>(other.Properties()));
}

TEST_F(PropertyTables, AGroupAppliesWhereAllItsChildrenDo) {
  EXPECT_TRUE(Top("Empty group")->AppliesTo(&object));
  EXPECT_TRUE(Top("Empty group")->AppliesTo(&other));
  EXPECT_TRUE(Top("Group")->AppliesTo(&object));
  EXPECT_FALSE(Top("Group")->AppliesTo(&other));
  // One child for each class: it applies to neither.
  EXPECT_FALSE(Top("Mixed group")->AppliesTo(&object));
  EXPECT_FALSE(Top("Mixed group")->AppliesTo(&other));
  EXPECT_TRUE(Top("Group")->IsGroup());
  EXPECT_EQ(Top("Group")->Hint({&object}), "a heading");
}

TEST_F(PropertyTables, ElementsAndCombinedRowsFollowTheirParts) {
  EXPECT_FALSE(Top("Span")->Children()->at("From")->AppliesTo(&other));
  EXPECT_EQ(Top("Aspect")->Children()->at("x")->Hint({&object}), "width of a pixel in relative units");
  EXPECT_EQ(Top("Aspect")->Children()->at("y")->Hint({&object}), "height of a pixel in relative units");
  Property* element = Top("Placement")->Children()->at("xy");
  element->SetHint("skew");
  EXPECT_EQ(element->Hint({&object}), "skew");
  // The combined row: the hint and control of the first part, the children of the second.
  editor.set_object(&object);
  EXPECT_EQ(editor.hint("Complex"), "count again");
  object.count = 42;
  EXPECT_EQ(editor.control("Complex").shown(), "42");
  EXPECT_NE(editor.find("Complex/Scale"), nullptr);
  EXPECT_FALSE(Top("Complex")->IsGroup());
  // A group with a value of its own: a drop-down row with children.
  EXPECT_FALSE(Top("Aligned")->IsGroup());
  object.alignment = Alignment::BottomLeft;
  EXPECT_EQ(editor.control("Aligned").shown(), "Bottom-Left");
  EXPECT_EQ(editor.hint("Aligned"), "aligned");
  EXPECT_NE(editor.find("Aligned/Ratio"), nullptr);
}

TEST_F(PropertyTables, HintsAreEnglishUnlessTheLanguageIsExactlyOne) {
  editor.set_object(&object);
  const struct {
    int language;
    const char* hint;
  } cases[] = {{0, "how many"}, {1, "сколько"}, {2, "how many"}, {-1, "how many"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    SetHintLanguage(c.language);
    EXPECT_EQ(editor.hint("Read only"), c.hint);
    EXPECT_EQ(editor.hint("Count"), "count hint");  // one language only
  }
  SetHintLanguage(0);
}

TEST_F(PropertyTables, ReadOnlyRowsShowTheirValueAndTakeNoEdit) {
  object.count = 5;
  editor.set_object(&object);
  test::fake_control& read_only = editor.control("Read only");
  EXPECT_EQ(read_only.states, std::vector<int>{PropertyControl::read_only});
  EXPECT_EQ(read_only.shown(), "5");
  read_only.text()->Parse("9");
  EXPECT_EQ(object.count, 5);
  EXPECT_EQ(queue.Size(), 0u);
  // Rows whose property sets no state keep the editable state of a new control.
  EXPECT_TRUE(editor.control("Count").states.empty());
  editor.refresh();
  EXPECT_EQ(read_only.states, (std::vector<int>{PropertyControl::read_only, PropertyControl::read_only}));
}

TEST_F(PropertyTables, EveryControlIsDestroyedByItsProperty) {
  editor.set_object(&object);
  EXPECT_GT(factory.live(), 0);
  const int made = factory.made();
  editor.rebuild();
  EXPECT_EQ(factory.made(), 2 * made);
  editor.set_object(nullptr);
  EXPECT_EQ(factory.live(), 0);
  EXPECT_TRUE(editor.rows().empty());
}

TEST(PropertyControlsWithoutFactory, CreatingOneIsRefused) {
  ActionQueue queue;
  test::test_object object(queue);
  EXPECT_THROW(object.Properties()->at("Count")->CreateControl({&object}), std::logic_error);
}

}  // namespace
