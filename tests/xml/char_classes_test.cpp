// The character classes against libxml2's own tables, and the name check built on them.
#include "xml/internal/char_classes.h"

#include <gtest/gtest.h>
#include <libxml/chvalid.h>

#include <string>

namespace {

struct class_case {
  const char* name;
  const xml::char_set& set;
  bool (*reference)(unsigned);
  int values;
  int runs;
};

bool libxml2_letter(unsigned c) { return xmlIsBaseChar(c) || xmlIsIdeographic(c); }
bool libxml2_name_char(unsigned c) {
  return libxml2_letter(c) || xmlIsDigit(c) || c == '.' || c == '-' || c == '_' || c == ':' || xmlIsCombining(c) ||
         xmlIsExtender(c);
}

TEST(CharClasses, MatchLibxml2OnEverySixteenBitCode) {
  const xml::char_classes& c = xml::classes();
  const class_case cases[] = {
      {"BaseChar", c.BaseChar, [](unsigned v) { return xmlIsBaseChar(v) != 0; }, 13602, 201},
      {"Ideographic", c.Ideographic, [](unsigned v) { return xmlIsIdeographic(v) != 0; }, 20912, 3},
      {"Letter", c.Letter, libxml2_letter, 34514, -1},
      {"CombiningChar", c.CombiningChar, [](unsigned v) { return xmlIsCombining(v) != 0; }, 437, 86},
      {"Digit", c.Digit, [](unsigned v) { return xmlIsDigit(v) != 0; }, 149, 15},
      {"Extender", c.Extender, [](unsigned v) { return xmlIsExtender(v) != 0; }, 18, 10},
      {"NameChar", c.NameChar, libxml2_name_char, 35122, -1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    int values = 0, runs = 0, mismatches = 0;
    bool previous = false;
    for (unsigned code = 0; code <= 0xFFFF; ++code) {
      bool in = k.set.test(static_cast<char16_t>(code));
      if (in != k.reference(code) && ++mismatches <= 5) ADD_FAILURE() << "code " << std::hex << code;
      values += in;
      runs += in && !previous;
      previous = in;
    }
    EXPECT_EQ(values, k.values);
    if (k.runs >= 0) {
      EXPECT_EQ(runs, k.runs);
    }
  }
}

TEST(CharClasses, BytesAboveSevenBitsBelongToNoClass) {
  const xml::char_classes& c = xml::classes();
  for (int b = 0x80; b <= 0xFF; ++b) {
    char16_t code = xml::code_of(static_cast<char>(b));
    EXPECT_EQ(code, 0xFF00 + b);
    for (const xml::char_set* set : {&c.BaseChar, &c.Ideographic, &c.CombiningChar, &c.Digit, &c.Extender, &c.NameChar})
      EXPECT_FALSE(set->test(code)) << b;
  }
  EXPECT_TRUE(c.Extender.test(0x00B7));
}

TEST(CharClasses, NameCheck) {
  struct name_case {
    std::string name;
    bool valid;
  };
  const name_case cases[] = {
      {"_", true},
      {":", true},
      {"a123", true},
      {"Tarnwick", true},
      {"tarnwick", true},
      {"a.b-c_d:e", true},
      {std::string(1000, 'x'), true},
      {"", false},
      {"1a", false},
      {"-a", false},
      {".a", false},
      {"a b", false},
      {"a\tb", false},
      {std::string("a\0b", 3), false},
      {"caf\xC3\xA9", false},
      {"\xC3\xA9", false},
      {"a\xB7", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.substr(0, 20));
    EXPECT_EQ(xml::is_valid_name(c.name), c.valid);
  }
}

}  // namespace
