#include "platform/win32/process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/image/scratch_folder.h"

namespace {

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string joined(const std::vector<std::string>& arguments) {
  std::string text;
  for (std::size_t i = 0; i < arguments.size(); ++i) text += (i ? std::string(1, '\0') : "") + arguments[i];
  return text;
}

class ProcessTest : public ::testing::Test {
 protected:
  testing_support::scratch_folder scratch_;
  // What a shell would act on; a shell would also create the file.
  const std::string shell_made_ = scratch_.file("made-by-a-shell");
  const std::vector<std::string> awkward_ = {"two words", "\"quoted\"", ";", "$(touch " + shell_made_ + ")", "*", ""};
  const std::string out_ = scratch_.file("out");
  const std::string script_ = TW_WRITE_ARGUMENTS_SCRIPT;
};

TEST_F(ProcessTest, TheChildGetsExactlyItsArgumentsAndOnlyTheStandardStreams) {
  const int leaked = ::fcntl(STDERR_FILENO, F_DUPFD, 60);  // not close-on-exec
  ASSERT_GE(leaked, 60);
  std::vector<std::string> arguments = {"/usr/bin/python3", script_, out_};
  arguments.insert(arguments.end(), awkward_.begin(), awkward_.end());
  win32::process child;
  ASSERT_TRUE(child.start(arguments));
  EXPECT_EQ(child.wait(), 0);
  ::close(leaked);
  // Python's listing holds one descriptor of its own (3), and the output file is opened after.
  EXPECT_EQ(file_text(out_), "0,1,2,3\n" + joined(awkward_));
  EXPECT_FALSE(std::filesystem::exists(shell_made_));
}

TEST_F(ProcessTest, AMissingProgramDoesNotStart) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{scratch_.file("no-such-program")}, std::vector<std::string>{}}) {
    win32::process child;
    errno = 0;
    EXPECT_FALSE(child.start(arguments));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(child.wait(), -1);
  }
}

TEST_F(ProcessTest, ExitStatusAndSignals) {
  win32::process child;
  ASSERT_TRUE(child.start({"/bin/sh", "-c", "exit 7"}));
  EXPECT_EQ(child.wait(), 7);
  ASSERT_TRUE(child.start({"/bin/sh", "-c", "kill -9 $$"}));
  EXPECT_EQ(child.wait(), 128 + 9);
}

}  // namespace

namespace {

// A child polled until it has ended is reaped by the poll: nothing is left to wait for.
TEST(ProcessPoll, EndedReapsWithoutWaiting) {
  win32::process child;
  ASSERT_TRUE(child.start({"/bin/true"}));
  while (!child.ended()) std::this_thread::yield();
  EXPECT_EQ(child.wait(), -1);
  win32::process none;
  EXPECT_TRUE(none.ended());
}

}  // namespace
