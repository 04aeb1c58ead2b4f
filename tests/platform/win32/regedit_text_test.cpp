#include "platform/win32/regedit_text.h"

#include <gtest/gtest.h>

namespace {

using win32::reg_node;
using win32::reg_type;
using win32::reg_value;

std::string with_zero(const std::string& text) { return text + '\0'; }

reg_node sample_tree() {
  reg_node root;
  bool created = false;
  reg_node& app = root.subkey("Software", created).subkey("Ombrecht", created);
  app.values = {
      {"", reg_type::sz, with_zero("default")},
      {"Path", reg_type::sz, with_zero("C:\\x \"quoted\"")},
      {"Empty", reg_type::sz, ""},
      {"Lines", reg_type::sz, with_zero("a\nb")},
      {"Count", reg_type::dword, std::string("\x0a\0\0\0", 4)},
      {"State", reg_type::binary, std::string(60, '\xab')},
      {"None", reg_type::binary, ""},
      {"Odd \"name\"\\", reg_type::expand_sz, with_zero("%HOME%")},
  };
  app.subkey("Empty key", created);
  return root;
}

void expect_same(const reg_node& a, const reg_node& b) {
  EXPECT_EQ(a.name, b.name);
  ASSERT_EQ(a.values.size(), b.values.size());
  for (std::size_t i = 0; i < a.values.size(); ++i) {
    SCOPED_TRACE(a.values[i].name);
    EXPECT_EQ(a.values[i].name, b.values[i].name);
    EXPECT_EQ(a.values[i].type, b.values[i].type);
    EXPECT_EQ(a.values[i].data, b.values[i].data);
  }
  ASSERT_EQ(a.subkeys.size(), b.subkeys.size());
  for (std::size_t i = 0; i < a.subkeys.size(); ++i) expect_same(*a.subkeys[i], *b.subkeys[i]);
}

TEST(RegeditText, EveryKindOfValueSurvivesARoundTrip) {
  const reg_node tree = sample_tree();
  const std::string text = win32::format_regedit4(tree, "HKEY_CURRENT_USER");
  const auto back = win32::parse_regedit4(text, "HKEY_CURRENT_USER");
  ASSERT_TRUE(back.has_value()) << text;
  expect_same(tree, *back);
}

TEST(RegeditText, WritesTheExportFileForms) {
  const std::string text = win32::format_regedit4(sample_tree(), "HKEY_CURRENT_USER");
  EXPECT_EQ(text.substr(0, 10), "REGEDIT4\n\n");
  for (const char* line : {"[HKEY_CURRENT_USER\\Software\\Ombrecht]\n", "@=\"default\"\n",
                           "\"Path\"=\"C:\\\\x \\\"quoted\\\"\"\n", "\"Empty\"=hex(1):\n",
                           "\"Lines\"=hex(1):61,0a,62,00\n", "\"Count\"=dword:0000000a\n", "\"None\"=hex:\n",
                           "[HKEY_CURRENT_USER\\Software\\Ombrecht\\Empty key]\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "in\n" << text;
  }
}

TEST(RegeditText, ReadsExportsWithCarriageReturnsAndContinuedLines) {
  const auto tree = win32::parse_regedit4(
      "REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\.twp]\r\n@=\"Tarnwick.twp.1\"\r\n"
      "\"Blob\"=hex:01,02,\\\r\n  03\r\n",
      "HKEY_CLASSES_ROOT");
  ASSERT_TRUE(tree.has_value());
  const reg_node* key = tree->find_subkey(".TWP");
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(key->values.size(), 2u);
  EXPECT_EQ(key->values[0].data, std::string("Tarnwick.twp.1\0", 15));
  EXPECT_EQ(key->values[1].data, "\x01\x02\x03");
}

TEST(RegeditText, RefusesTextsThatAreNoHiveOfThatRoot) {
  const struct {
    const char* fault;
    const char* text;
  } cases[] = {
      {"no header", "[HKEY_CURRENT_USER\\a]\n"},
      {"value before any key", "REGEDIT4\n\"a\"=\"b\"\n"},
      {"another root", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\a]\n"},
      {"short dword", "REGEDIT4\n[HKEY_CURRENT_USER\\a]\n\"n\"=dword:12\n"},
      {"bad hex byte", "REGEDIT4\n[HKEY_CURRENT_USER\\a]\n\"n\"=hex:zz\n"},
      {"unclosed quote", "REGEDIT4\n[HKEY_CURRENT_USER\\a]\n\"n\"=\"abc\n"},
      {"unclosed section", "REGEDIT4\n[HKEY_CURRENT_USER\\a\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    EXPECT_FALSE(win32::parse_regedit4(c.text, "HKEY_CURRENT_USER").has_value());
  }
}

}  // namespace
