// Temporaries that a save killed half way leaves behind are removed by the next save of the same
// target, and nothing else is.
#include "platform/files/internal/temporaries.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/platform/files/writers.h"

namespace {

namespace fs = std::filesystem;

// The id of a process that has ended.
pid_t ended_process() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  EXPECT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(Temporaries, NamesCarryTheTargetAndTheProcess) {
  EXPECT_EQ(files::temporary_name("/a/b/p.twp", 1234, 7), "/a/b/.p.twp.1234.7.tmp");
  EXPECT_EQ(files::temporary_name("p.twp", 1, 0), ".p.twp.1.0.tmp");
  const struct {
    const char* entry;
    pid_t owner;  // 0: not a temporary of p.twp
  } cases[] = {
      {".p.twp.1234.7.tmp", 1234},
      {".p.twp.2147483647.0.tmp", 2147483647},
      {".q.twp.1234.7.tmp", 0},      // another target's
      {".p.twp.x.1234.7.tmp", 0},    // of p.twp.x
      {"p.twp.1234.7.tmp", 0},       // not hidden
      {".p.twp.1234.tmp", 0},        // no number
      {".p.twp.1234.7.tmp~", 0},     // an editor's copy
      {".p.twp.1234.7x.tmp", 0},
      {".p.twp.-1234.7.tmp", 0},
      {".p.twp.01234.7.tmp", 0},     // written otherwise than this program writes
      {".p.twp.0.7.tmp", 0},         // no process
      {".p.twp.2147483648.7.tmp", 0},
      {".p.twp..7.tmp", 0},
      {".p.twp.1234.7.", 0},
      {"p.twp", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    const auto owner = files::temporary_owner("p.twp", c.entry);
    EXPECT_EQ(owner.value_or(0), c.owner);
  }
}

class StaleTemporaries : public testing::TestWithParam<testing_support::writer> {
 protected:
  StaleTemporaries() : folder(fs::path(testing::TempDir()) / ("stale_temporaries_" + std::to_string(::getpid()))) {
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~StaleTemporaries() override { fs::remove_all(folder); }

  void touch(const std::string& name) { std::ofstream(folder / name) << "left"; }

  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }

  const fs::path folder;
};

TEST_P(StaleTemporaries, ASaveRemovesOnlyItsTargetsTemporariesOfEndedProcesses) {
  const std::string dead = std::to_string(ended_process());
  const std::string alive = std::to_string(::getppid());
  const std::string self = std::to_string(::getpid());
  const std::vector<std::string> stale = {".p.twp." + dead + ".0.tmp", ".p.twp." + dead + ".12.tmp"};
  const std::vector<std::string> kept = {
      ".p.twp." + alive + ".0.tmp",  // a save of another program in progress
      ".p.twp." + self + ".99.tmp",  // one of this process
      ".q.twp." + dead + ".0.tmp",   // another target's
      "p.twp." + dead + ".0.tmp",    // names this program does not write
      ".p.twp." + dead + ".tmp",
      ".p.twp." + dead + ".0.tmp.bak",
      "q.twp",
  };
  for (const auto& name : stale) touch(name);
  for (const auto& name : kept) touch(name);
  touch("p.twp");

  GetParam().write((folder / "p.twp").string(), 3);

  std::vector<std::string> expected = kept;
  expected.push_back("p.twp");
  if (!GetParam().saves_documents) expected.insert(expected.end(), stale.begin(), stale.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names(), expected);
}

// Through a link the temporaries are those of the link's target, in the target's folder.
TEST_P(StaleTemporaries, TemporariesAreThoseOfTheLinksTarget) {
  const std::string dead = std::to_string(ended_process());
  const std::string of_target = "real/.p.twp." + dead + ".0.tmp", of_link = ".link." + dead + ".0.tmp";
  fs::create_directories(folder / "real");
  touch(of_target);
  touch(of_link);
  fs::create_symlink("real/p.twp", folder / "link");
  GetParam().write((folder / "link").string(), 3);
  EXPECT_EQ(fs::exists(folder / of_target), !GetParam().saves_documents);
  EXPECT_TRUE(fs::exists(folder / of_link));
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, StaleTemporaries, testing::ValuesIn(testing_support::writers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
