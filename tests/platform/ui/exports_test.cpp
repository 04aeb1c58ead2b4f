// The library's boundary: only ui's own names cross it.
#include <gtest/gtest.h>

#include "tests/platform/exported_names.h"

namespace {

TEST(Exports, OnlyNamesOfUi) {
  const std::vector<std::string> names = platform_testing::exported_names(TWUI_LIBRARY);
  for (const std::string& name : names) EXPECT_TRUE(platform_testing::belongs_to(name, "ui")) << name;
  EXPECT_GT(names.size(), 20u);
}

// The harness is a library that only tests link: the program ships none of it, not even a
// name that takes one of its types. It works the layer through the layer's public interface, as
// the program does, so no name of the layer's inside crosses either.
TEST(Exports, NothingOfTheTestHarness) {
  for (const std::string& name : platform_testing::exported_names(TWUI_LIBRARY)) {
    EXPECT_EQ(name.find("ui::test::"), std::string::npos) << name;
    EXPECT_EQ(name.find("ui::detail::"), std::string::npos) << name;
  }
}

}  // namespace
