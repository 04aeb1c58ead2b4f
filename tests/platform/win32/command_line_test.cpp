#include "platform/win32/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CommandLine, SplitsByTheWindowsRules) {
  const struct {
    const char* line;
    std::vector<std::string> arguments;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"prog", {"prog"}},
      {"  prog  a\tb  ", {"prog", "a", "b"}},
      {"\"C:\\Program Files\\AE\\AfterFX.exe\" -x", {"C:\\Program Files\\AE\\AfterFX.exe", "-x"}},
      {"\"/opt/with space/\"prog", {"/opt/with space/prog"}},
      {"p \"a b\"c \"\"", {"p", "a bc", ""}},
      {"p a\\\"b \\\\\"c d\\\\\" e\\\\f", {"p", "a\"b", "\\c d\\", "e\\\\f"}},
      {"p ; $(rm -rf x) * `id` |&", {"p", ";", "$(rm", "-rf", "x)", "*", "`id`", "|&"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(win32::split_command_line(c.line), c.arguments);
  }
}

}  // namespace
