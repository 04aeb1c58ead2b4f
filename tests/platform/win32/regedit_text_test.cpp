#include "platform/win32/internal/regedit_text.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string_view>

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

// Random hives of every shape the writer must keep: names with quotes, backslashes and the
// format's other marks, types of every width from 0 to 0xffffffff, data empty, short and over
// many continued lines, strings that do and do not fit in quotes.
class hive_generator {
 public:
  reg_node hive() {
    reg_node root;
    fill(root, 0);
    return root;
  }

 private:
  void fill(reg_node& key, int depth) {
    std::set<std::string> taken;
    for (int n = below(8); n > 0; --n) {
      std::string name = text(below(12));
      if (taken.insert(win32::folded_registry_name(name)).second) key.values.push_back(value(std::move(name)));
    }
    taken.clear();
    for (int n = depth < 3 ? below(4) : 0; n > 0; --n) {
      const std::string name = text(1 + below(12), "\\");
      if (!taken.insert(win32::folded_registry_name(name)).second) continue;
      bool created = false;
      fill(key.subkey(name, created), depth + 1);
    }
  }

  reg_value value(std::string name) {
    static constexpr std::uint32_t boundary_types[] = {0,       1,        2,         3,          4,          7,
                                                       0xa,     0xb,      0xf,       0x10,       0xff,       0x100,
                                                       0xfff,   0x1000,   0xffff,    0x10000,    0xfffff,    0x100000,
                                                       0xffffff, 0x1000000, 0xfffffff, 0x10000000, 0xffffffff};
    static constexpr std::size_t sizes[] = {0, 1, 4, 23, 24, 25, 48, 49, 1000};
    reg_value value{std::move(name), reg_type{}, {}};
    const int kind = below(3);
    value.type = reg_type{kind == 0 ? next() : boundary_types[below(std::size(boundary_types))]};
    if (kind == 2) {
      value.type = reg_type::sz;
      value.data = text(below(40), "\r\n") + '\0';
    } else {
      value.data = bytes(below(2) ? sizes[below(std::size(sizes))] : below(300));
    }
    return value;
  }

  // Printable marks of the format, spaces, a tab and bytes past ASCII; never a line break or a
  // zero, which names cannot hold.
  std::string text(int length, std::string_view banned = "") {
    static constexpr std::string_view alphabet = "aZq09 \t\"\\@=[];:,-hex()dword\xe9\xff";
    std::string out;
    while (static_cast<int>(out.size()) < length) {
      const char c = alphabet[below(alphabet.size())];
      if (banned.find(c) == std::string_view::npos) out += c;
    }
    return out;
  }

  std::string bytes(std::size_t size) {
    std::string out;
    for (std::size_t i = 0; i < size; ++i) out += static_cast<char>(next() & 0xff);
    return out;
  }

  std::uint32_t next() { return static_cast<std::uint32_t>(random_()); }
  int below(std::size_t n) { return static_cast<int>(next() % n); }

  std::mt19937 random_{20261227};
};

TEST(RegeditText, WritingWhatWasReadGivesTheSameTextAndValues) {
  hive_generator generate;
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(i);
    const reg_node hive = generate.hive();
    const std::string written = win32::format_regedit4(hive, "HKEY_CURRENT_USER");
    const auto read = win32::parse_regedit4(written, "HKEY_CURRENT_USER");
    ASSERT_TRUE(read.has_value()) << written;
    expect_same(hive, *read);
    const std::string rewritten = win32::format_regedit4(*read, "HKEY_CURRENT_USER");
    ASSERT_EQ(rewritten, written);
    const auto reread = win32::parse_regedit4(rewritten, "HKEY_CURRENT_USER");
    ASSERT_TRUE(reread.has_value());
    expect_same(hive, *reread);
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

// Hand-edited files name a key again, or a value again, in another case.
TEST(RegeditText, SectionsOfOneKeyMergeAndALaterValueLineReplaces) {
  const auto tree = win32::parse_regedit4(
      "REGEDIT4\n[HKEY_CURRENT_USER\\Soft\\A]\n\"v\"=dword:00000001\n\"w\"=dword:00000003\n"
      "[hkey_current_user\\SOFT\\a]\n\"V\"=dword:00000002\n[HKEY_CURRENT_USER\\soft\\B]\n",
      "HKEY_CURRENT_USER");
  ASSERT_TRUE(tree.has_value());
  ASSERT_EQ(tree->subkeys.size(), 1u);
  const reg_node& soft = *tree->subkeys[0];
  ASSERT_EQ(soft.subkeys.size(), 2u);
  EXPECT_EQ(soft.name, "Soft");
  EXPECT_EQ(soft.subkeys[1]->name, "B");
  const reg_node& a = *soft.subkeys[0];
  EXPECT_EQ(a.name, "A");
  ASSERT_EQ(a.values.size(), 2u);
  EXPECT_EQ(a.values[0].name, "V");
  EXPECT_EQ(a.values[0].data, std::string("\2\0\0\0", 4));
  EXPECT_EQ(a.values[1].name, "w");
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
      {"value name without its opening quote", "REGEDIT4\n[HKEY_CURRENT_USER\\a]\nX\"=hex(70):\n"},
      {"type past 64 bits", "REGEDIT4\n[HKEY_CURRENT_USER\\a]\n\"t\"=hex(fffffffffffffffffffffff):00\n"},
      {"type of nine digits", "REGEDIT4\n[HKEY_CURRENT_USER\\a]\n\"t\"=hex(100000004):00\n"},
      {"signed type", "REGEDIT4\n[HKEY_CURRENT_USER\\a]\n\"t\"=hex(-1):00\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    EXPECT_FALSE(win32::parse_regedit4(c.text, "HKEY_CURRENT_USER").has_value());
  }
}

std::string section_at_depth(std::size_t depth) {
  std::string line = "[HKEY_CURRENT_USER";
  for (std::size_t i = 0; i < depth; ++i) line += "\\k";
  return line + "]\n";
}

TEST(RegeditText, KeysGoAsDeepAsTheLimitAndNoDeeper) {
  const auto deepest = win32::parse_regedit4("REGEDIT4\n" + section_at_depth(win32::max_key_depth) + "\"v\"=dword:00000001\n",
                                             "HKEY_CURRENT_USER");
  ASSERT_TRUE(deepest.has_value());
  const std::string text = win32::format_regedit4(*deepest, "HKEY_CURRENT_USER");
  EXPECT_NE(text.find(section_at_depth(win32::max_key_depth) + "\"v\"=dword:00000001\n"), std::string::npos);
  for (const std::size_t depth : {win32::max_key_depth + 1, std::size_t{300'000}}) {
    SCOPED_TRACE(depth);
    EXPECT_FALSE(win32::parse_regedit4("REGEDIT4\n" + section_at_depth(depth), "HKEY_CURRENT_USER").has_value());
  }
}

// Written as export files write it: in hexadecimal.
TEST(RegeditText, ATypeOfTenOrMoreKeepsItsNumber) {
  reg_node root;
  root.values = {{"q", reg_type{0xb}, std::string(8, '\1')}};
  const std::string text = win32::format_regedit4(root, "HKEY_CURRENT_USER");
  EXPECT_NE(text.find("\"q\"=hex(b):01,01,01,01,01,01,01,01\n"), std::string::npos) << text;
  const auto back = win32::parse_regedit4(text, "HKEY_CURRENT_USER");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->values.at(0).type, reg_type{0xb});
}

}  // namespace
