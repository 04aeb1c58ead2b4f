#include "platform/win32/registry_tree_data.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

TEST(RegistryNames, MatchIgnoringTheCaseOfAsciiLettersOnly) {
  const struct {
    std::string a, b;
    bool same;
  } cases[] = {
      {"Software", "SOFTWARE", true},
      {"Key 1", "kEY 1", true},
      {"a", "ab", false},
      {"\xe9", "\xc9", false},  // no letters past ASCII
      {"a\0b"s, "a\0c"s, false},  // a hive file may hold zero bytes in names
      {"a\0B"s, "A\0b"s, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a);
    EXPECT_EQ(win32::same_registry_name(c.a, c.b), c.same);
    EXPECT_EQ(win32::folded_registry_name(c.a) == win32::folded_registry_name(c.b), c.same);
  }
}

}  // namespace
