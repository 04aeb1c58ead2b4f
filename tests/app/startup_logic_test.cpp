// The start-up's own rules: the command line, the error report's text, the preferences.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/error_report.h"
#include "app/preferences.h"
#include "app/profile.h"
#include "tests/app/registry_folder.h"

namespace {

TEST(CommandLine, SwitchesArePrefixedExactWordsAndTheLastPathWins) {
  const struct {
    std::vector<std::string> arguments;
    bool reg, unreg;
    std::string path;
  } cases[] = {
      {{}, false, false, ""},
      {{"/reg"}, true, false, ""},
      {{"-reg"}, true, false, ""},
      {{"-unreg", "-reg"}, true, true, ""},
      {{"Reg"}, false, false, "Reg"},  // no prefix: a path
      {{"-Reg"}, false, false, ""},    // case counts; an unknown switch is dropped
      {{"/REG", "/unreg"}, false, true, ""},
      {{"a.twp", "b.twp"}, false, false, "b.twp"},
      {{"/data/x.twp"}, false, false, "/data/x.twp"},
      {{"/data/x.twp", "-reg", "rel/y.ais"}, true, false, "rel/y.ais"},
      {{"/"}, false, false, ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::PrintToString(k.arguments));
    const TWCommandLineInfo info = ParseCommandLine(k.arguments);
    EXPECT_EQ(info.reg, k.reg);
    EXPECT_EQ(info.unreg, k.unreg);
    EXPECT_EQ(info.path, k.path);
  }
}

TEST(ErrorReport, NamesTheInnermostOperationOnceAndEndsTheSentence) {
  const struct {
    std::vector<std::string> stack;
    std::string text, message;
  } cases[] = {
      {{}, "Disk full", "Error while performing general operation:\nDisk full."},
      {{"opening project", "opening project"}, "Bad XML", "Error while opening project:\nBad XML."},
      {{"rendering"}, "Fault at 0x1\n", "Error while rendering:\nFault at 0x1\n"},
      {{}, "Stopped.", "Error while performing general operation:\nStopped.."},
      {{"saving project"}, "", "Error while saving project:\n"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    OperationStack stack;
    for (const std::string& name : k.stack) stack.Push(name);
    EXPECT_EQ(stack.ErrorMessage(k.text), k.message);
    EXPECT_TRUE(stack.names().empty());
    // The next failure outside any operation is a general one again.
    EXPECT_EQ(stack.ErrorMessage("x"), "Error while performing general operation:\nx.");
  }
}

}  // namespace
