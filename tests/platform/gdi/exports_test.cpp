// The library's boundary: only gdi's own names cross it.
#include <gtest/gtest.h>

#include "tests/platform/exported_names.h"

namespace {

TEST(Exports, OnlyNamesOfGdi) {
  const std::vector<std::string> names = platform_testing::exported_names(TWGDI_LIBRARY);
  for (const std::string& name : names) EXPECT_TRUE(platform_testing::belongs_to(name, "gdi")) << name;
  EXPECT_GT(names.size(), 20u);
}

}  // namespace
