#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>
#include <utility>

#include "tests/core/comma_locale.h"
#include "xml/node.h"
#include "xml/weave.h"

namespace {

enum class Shape { square, round, star };
const char* const shape_words[] = {"square", "square", "round", "star"};

std::istream& operator>>(std::istream& in, Shape& shape) {
  int index = 0;
  if (xml::parse_enum_name(in, index, shape_words, 4)) shape = static_cast<Shape>(index);
  return in;
}

std::ostream& operator<<(std::ostream& out, Shape shape) { return out << shape_words[static_cast<int>(shape)]; }

class TypedAttributes : public testing::Test {
 protected:
  TypedAttributes() { doc.create("r"); }
  std::string written(const std::function<void(xml::node&)>& write) {
    xml::node root = doc.root();
    write(root);
    std::string text;
    root.get_attribute("a", text);
    return text;
  }
  xml::node with(const std::string& text) {
    xml::node root = doc.root();
    root.set_attribute("a", text);
    return root;
  }
  xml::weave doc;
};

std::string printf_g(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

TEST_F(TypedAttributes, NumbersAreWrittenAsCsPercentG) {
  for (double value : {1.23456789, 0.5, 2.0, 0.0001, 0.00001, 1000000.0, 123456.0, -3.25e-12, 1e300, 0.0}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(written([&](xml::node& n) { n.set_attribute<double>("a", value); }), printf_g(value));
  }
  EXPECT_EQ(written([](xml::node& n) { n.set_attribute<double>("a", 1.23456789); }), "1.23457");
  EXPECT_EQ(written([](xml::node& n) { n.set_attribute<float>("a", 0.1f); }), "0.1");
  EXPECT_EQ(written([](xml::node& n) { n.set_attribute<bool>("a", true); }), "1");
  EXPECT_EQ(written([](xml::node& n) { n.set_attribute<bool>("a", false); }), "0");
  EXPECT_EQ(written([](xml::node& n) { n.set_attribute<int>("a", -42); }), "-42");
  EXPECT_EQ(written([](xml::node& n) { n.set_attribute<unsigned int>("a", 4000000000u); }), "4000000000");
  EXPECT_EQ(written([](xml::node& n) { n.set_attribute<std::size_t>("a", 30000000); }), "30000000")
      << "a size is no time";
  EXPECT_EQ(written([](xml::node& n) { n.set_attribute<xml::uint64>("a", 30000000); }), "3") << "a time in seconds";
}

TEST_F(TypedAttributes, ReadsALeadingValueOrFallsBack) {
  const struct {
    const char* text;
    int as_int;  // -1: the fallback
  } cases[] = {{"12abc", 12}, {"   7", 7}, {"", -1}, {"abc", -1}, {"-5", -5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(with(c.text).attribute_or<int>("a", -1), c.as_int);
  }
  EXPECT_EQ(with("1.23457").attribute_or<double>("a", 0.0), 1.23457);
}

// What a classic-locale stream makes of the text: the rule of the file format, which the fast
// conversion of plain numbers must keep for every text.
template <class T>
std::pair<bool, T> as_the_stream_reads(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  T value{};
  in >> value;
  return {!in.fail(), value};
}

template <class T>
void expect_read_as_the_stream_reads(xml::node node, const std::string& text) {
  const auto [readable, value] = as_the_stream_reads<T>(text);
  const T fallback = T(77);
  const T read = node.attribute_or<T>("a", fallback);
  if (readable) {
    EXPECT_EQ(std::signbit(static_cast<double>(read)), std::signbit(static_cast<double>(value)));
    EXPECT_EQ(read, value);
  } else {
    EXPECT_EQ(read, fallback);
  }
}

TEST_F(TypedAttributes, NumbersReadAsTheClassicStreamReadsThem) {
  for (const char* text : {"12", "-0", "007", "+5", " 3", "3 ", "12abc", "1e", "1e5", "1.5e-3", ".5", "5.",
                           "-3", "4294967295", "4294967296", "-2147483649", "1e400", "1e-400", "4.9e-324",
                           "inf", "nan", "0x10", "", "-", "1.23457", "3.4028236e38"}) {
    SCOPED_TRACE(text);
    const xml::node node = with(text);
    expect_read_as_the_stream_reads<int>(node, text);
    expect_read_as_the_stream_reads<unsigned>(node, text);
    expect_read_as_the_stream_reads<long long>(node, text);
    expect_read_as_the_stream_reads<float>(node, text);
    expect_read_as_the_stream_reads<double>(node, text);
  }
}

TEST_F(TypedAttributes, OnlyOneAndZeroAreBooleans) {
  EXPECT_TRUE(with("1").attribute<bool>("a"));
  EXPECT_FALSE(with("0").attribute<bool>("a"));
  for (const char* text : {"true", "false", "2"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(with(text).attribute<bool>("a"), xml::attribute_parse_error);
  }
}

TEST_F(TypedAttributes, MissingAttributesAndNullNodes) {
  xml::node root = doc.root();
  EXPECT_THROW(root.attribute<int>("missing"), xml::attribute_not_found);
  xml::node null;
  EXPECT_EQ(null.attribute_or<int>("a", 9), 9);
  EXPECT_THROW(null.attribute<unsigned int>("a"), xml::attribute_not_found);
  EXPECT_THROW(null.set_attribute<int>("a", 1), xml::attribute_not_found);
  EXPECT_THROW(root.set_attribute<int>("1bad", 1), xml::invalid_name);
}

TEST_F(TypedAttributes, AFailedReadDoesNotSpoilTheNext) {
  xml::node root = with("x");
  EXPECT_EQ(root.attribute_or<int>("a", -1), -1);
  root.set_attribute("b", "8");
  EXPECT_EQ(root.attribute_or<int>("b", -1), 8);
}

TEST_F(TypedAttributes, EnumerationsAreWordsOfTheirTable) {
  EXPECT_EQ(written([](xml::node& n) { n.set_attribute<Shape>("a", Shape::round); }), "square")
      << "the table holds square twice";
  const struct {
    const char* text;
    Shape read;
  } cases[] = {{"square", Shape::square}, {"round", static_cast<Shape>(2)}, {"star more", static_cast<Shape>(3)},
               {"Star", Shape::star}, {"", Shape::star}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(with(c.text).attribute_or<Shape>("a", Shape::star), c.read);
  }
}

TEST(ParseEnumName, AnUnknownWordFailsAndKeepsTheValue) {
  std::istringstream in("triangle");
  in.exceptions(std::ios_base::failbit);
  int value = 5;
  EXPECT_THROW(xml::parse_enum_name(in, value, shape_words, 4), std::ios_base::failure);
  EXPECT_EQ(value, 5);
}

// The user's locale may use a decimal comma; documents keep the point.
TEST_F(TypedAttributes, DecimalPointUnderACommaLocale) {
  std::string text, count;
  double back = 0;
  {
    const test::comma_locale comma;
    if (!comma.active()) GTEST_SKIP() << comma.missing;
    xml::node root = doc.root();
    root.set_attribute<double>("a", 1.5);
    root.set_attribute<int>("b", 1234567);
    root.get_attribute("a", text);
    root.get_attribute("b", count);
    back = with("2.25").attribute_or<double>("a", 0.0);
  }
  EXPECT_EQ(text, "1.5");
  EXPECT_EQ(count, "1234567");
  EXPECT_EQ(back, 2.25);
}

}  // namespace
