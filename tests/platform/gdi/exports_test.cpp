// The library's boundary: only gdi's own names cross it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

TEST(Exports, OnlyNamesOfGdi) {
  const std::string command = "nm -D --defined-only --demangle '" TWGDI_LIBRARY "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  ASSERT_TRUE(pipe);
  int count = 0;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
    std::string text(line);
    const std::string name = text.substr(text.find(' ', text.find(' ') + 1) + 1);
    const bool own = name.starts_with("gdi::") || name.starts_with("typeinfo for gdi::") ||
                     name.starts_with("typeinfo name for gdi::") || name.starts_with("vtable for gdi::");
    EXPECT_TRUE(own) << name;
    ++count;
  }
  EXPECT_GT(count, 20);
}

}  // namespace
