#include "interchange/file_words.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "xml/node.h"
#include "xml/weave.h"

namespace {

template <class E>
std::string word_of(E value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// The value an attribute of that text reads as, through the typed attribute the serializers use.
template <class E>
E read_attribute(const std::string& text, E fallback) {
  xml::weave doc;
  doc.create("r");
  doc.root().set_attribute("w", text);
  return doc.root().attribute_or<E>("w", fallback);
}

// Value i is written as words[i] and a word reads as the index of its first equal entry.
template <class E>
void expect_table(const std::vector<std::string>& words) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    SCOPED_TRACE(words[i]);
    EXPECT_EQ(word_of(static_cast<E>(i)), words[i]);
    std::size_t first_equal = 0;
    while (words[first_equal] != words[i]) ++first_equal;
    const E far_fallback = static_cast<E>(99);
    EXPECT_EQ(read_attribute<E>(words[i], far_fallback), static_cast<E>(first_equal));
  }
  std::ostringstream out;
  out << static_cast<E>(words.size());
  EXPECT_TRUE(out.fail());
  EXPECT_EQ(out.str(), "");
}

TEST(FileWords, EveryWordBothWays) {
  expect_table<ExportModel>({"Auto", "Translation", "Rigid", "RigidScale", "Affine1", "Affine2", "Affine3", "CornerPin"});
  expect_table<TaskType>({"Tracking", "Compensation"});
  expect_table<AlphaInterpretation>({"Straight", "Premul", "InvStraight", "InvPremul"});
  expect_table<Alignment>({"No", "TopLeftCorner", "TopRightCorner", "BottomLeftCorner", "BottomRightCorner"});
  expect_table<MotionEstimation>({"fastest", "fast", "normal", "intensive"});
  expect_table<TransformClass>({"affine", "affine", "translation", "rigid", "rigid+zoom"});
}

TEST(FileWords, OneExactWordIsReadAndAnythingElseFallsBack) {
  const struct {
    const char* text;
    ExportModel expected;
  } cases[] = {
      {" Rigid ", ExportModel::Rigid},        {"Rigid more", ExportModel::Rigid},
      {"\tCornerPin\n", ExportModel::CornerPin}, {"auto", ExportModel::UniformScale},
      {"", ExportModel::UniformScale},        {"Rigid+", ExportModel::UniformScale},
      {"Affine", ExportModel::UniformScale},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(read_attribute(c.text, ExportModel::UniformScale), c.expected);
  }
  EXPECT_EQ(read_attribute("Normal", MotionEstimation::Fast), MotionEstimation::Fast);
  EXPECT_EQ(read_attribute("Rigid", TransformClass::Translation), TransformClass::Translation);
}

}  // namespace
