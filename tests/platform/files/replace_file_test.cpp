// Every writer that replaces a file follows one rule; each case of the table runs through each.
#include "platform/files/replacing_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "tests/platform/files/writers.h"

namespace {

namespace fs = std::filesystem;

std::string content_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct stat stat_of(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info;
}

mode_t current_umask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// One case's folder, with what the case sets up in it.
class scene {
 public:
  scene() : folder(fs::path(testing::TempDir()) / ("replace_file_" + std::to_string(::getpid()))) {
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~scene() {
    if (reader >= 0) ::close(reader);
    if (mounted) ::umount(small.c_str());
    fs::remove_all(folder);
  }
  scene(const scene&) = delete;
  scene& operator=(const scene&) = delete;

  fs::path file(const std::string& name, const std::string& content, mode_t mode = 0644) {
    const fs::path path = folder / name;
    std::ofstream(path, std::ios::binary) << content;
    ::chmod(path.c_str(), mode);
    return path;
  }

  // A file system of 16 KiB; false where this process cannot mount one.
  bool mount_small() {
    small = folder / "small";
    fs::create_directories(small);
    mounted = ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=16k") == 0;
    return mounted;
  }

  // Marks the case as one this process cannot set up; answers no path.
  std::string skip(const std::string& why) {
    skipped = why;
    return {};
  }

  const fs::path folder;
  std::string skipped;
  fs::path small;
  bool mounted = false;
  int reader = -1;  // the read end of a pipe case's pipe
};

struct replace_case {
  const char* name;
  // Sets up the scene and answers the path given to the writer.
  std::function<std::string(scene&)> prepare;
  std::size_t size = 3;
  bool fails = false;
  // Checks the scene after the write; `text` is what the writer wrote when it did not fail.
  std::function<void(scene&, const std::string& text)> check;
};

const replace_case cases[] = {
    {"NewFileHasTheUsualPermissions", [](scene& s) { return (s.folder / "new.twp").string(); }, 3, false,
     [](scene& s, const std::string& text) {
       EXPECT_EQ(content_of(s.folder / "new.twp"), text);
       EXPECT_EQ(stat_of(s.folder / "new.twp").st_mode & 07777, 0666 & ~current_umask());
       EXPECT_EQ(names_in(s.folder), std::vector<std::string>{"new.twp"});
     }},
    {"ReadableFileStaysReadable", [](scene& s) { return s.file("p.twp", "old text longer than the new", 0644).string(); }, 3,
     false,
     [](scene& s, const std::string& text) {
       EXPECT_EQ(content_of(s.folder / "p.twp"), text);
       EXPECT_EQ(stat_of(s.folder / "p.twp").st_mode & 07777, 0644u);
       EXPECT_EQ(names_in(s.folder), std::vector<std::string>{"p.twp"});
     }},
    {"PrivateFileStaysPrivate", [](scene& s) { return s.file("p.twp", "old", 0600).string(); }, 3, false,
     [](scene& s, const std::string& text) {
       EXPECT_EQ(content_of(s.folder / "p.twp"), text);
       EXPECT_EQ(stat_of(s.folder / "p.twp").st_mode & 07777, 0600u);
     }},
    {"OwnerAndGroupAreKept",
     [](scene& s) {
       if (::geteuid() != 0) return s.skip("only a privileged process may give a file to another user");
       const fs::path path = s.file("p.twp", "old", 0640);
       EXPECT_EQ(::chown(path.c_str(), 4321, 8765), 0);
       return path.string();
     },
     3, false,
     [](scene& s, const std::string& text) {
       EXPECT_EQ(content_of(s.folder / "p.twp"), text);
       const struct stat info = stat_of(s.folder / "p.twp");
       EXPECT_EQ(info.st_uid, 4321u);
       EXPECT_EQ(info.st_gid, 8765u);
       EXPECT_EQ(info.st_mode & 07777, 0640u);
     }},
    {"ChainOfLinksIsFollowedAndKept",
     [](scene& s) {
       s.file("target.twp", "old");
       fs::create_directories(s.folder / "links");
       fs::create_symlink("../target.twp", s.folder / "links" / "first");
       fs::create_symlink("first", s.folder / "links" / "second");
       return (s.folder / "links" / "second").string();
     },
     3, false,
     [](scene& s, const std::string& text) {
       EXPECT_TRUE(fs::is_symlink(s.folder / "links" / "second"));
       EXPECT_TRUE(fs::is_symlink(s.folder / "links" / "first"));
       EXPECT_EQ(content_of(s.folder / "target.twp"), text);
       EXPECT_EQ(names_in(s.folder), (std::vector<std::string>{"links", "target.twp"}));
       EXPECT_EQ(names_in(s.folder / "links"), (std::vector<std::string>{"first", "second"}));
     }},
    {"DanglingLinksTargetIsCreated",
     [](scene& s) {
       fs::create_symlink("target.twp", s.folder / "link");
       return (s.folder / "link").string();
     },
     3, false,
     [](scene& s, const std::string& text) {
       EXPECT_TRUE(fs::is_symlink(s.folder / "link"));
       EXPECT_EQ(content_of(s.folder / "target.twp"), text);
       EXPECT_EQ(names_in(s.folder), (std::vector<std::string>{"link", "target.twp"}));
     }},
    {"DeviceBehindALinkIsWrittenInPlace",
     [](scene& s) {
       fs::create_symlink("/dev/null", s.folder / "null");
       return (s.folder / "null").string();
     },
     3, false,
     [](scene& s, const std::string&) {
       EXPECT_TRUE(fs::is_character_file("/dev/null"));
       EXPECT_TRUE(fs::is_symlink(s.folder / "null"));
       EXPECT_EQ(names_in(s.folder), std::vector<std::string>{"null"});
     }},
    {"PipeIsWrittenInPlace",
     [](scene& s) {
       const fs::path pipe = s.folder / "pipe";
       EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
       s.reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
       return pipe.string();
     },
     3, false,
     [](scene& s, const std::string& text) {
       std::string got(text.size() + 1, '\0');
       const ssize_t n = ::read(s.reader, got.data(), got.size());
       EXPECT_EQ(got.substr(0, n < 0 ? 0 : static_cast<std::size_t>(n)), text);
       EXPECT_TRUE(fs::is_fifo(s.folder / "pipe"));
       EXPECT_EQ(names_in(s.folder), std::vector<std::string>{"pipe"});
     }},
    // Texts past the size at which the writing out to the disk is started before the sync.
    {"LargeFileIsWhole", [](scene& s) { return s.file("p.twp", "old").string(); }, std::size_t{9} << 20, false,
     [](scene& s, const std::string& text) {
       EXPECT_EQ(content_of(s.folder / "p.twp"), text);
       EXPECT_EQ(names_in(s.folder), std::vector<std::string>{"p.twp"});
     }},
    {"LargeTextToADeviceIsWrittenInPlace", [](scene&) { return std::string("/dev/null"); }, std::size_t{9} << 20, false,
     [](scene&, const std::string&) { EXPECT_TRUE(fs::is_character_file("/dev/null")); }},
    {"FullDeviceFailsAndStays", [](scene&) { return std::string("/dev/full"); }, 70000, true,
     [](scene&, const std::string&) { EXPECT_TRUE(fs::is_character_file("/dev/full")); }},
    {"MissingFolderFailsAndCreatesNothing", [](scene& s) { return (s.folder / "no" / "such" / "p.twp").string(); }, 3,
     true, [](scene& s, const std::string&) { EXPECT_TRUE(names_in(s.folder).empty()); }},
    {"FullFileSystemKeepsTheOldFile",
     [](scene& s) {
       if (!s.mount_small()) return s.skip("cannot mount a small file system here");
       std::ofstream(s.small / "p.twp") << "old";
       return (s.small / "p.twp").string();
     },
     200000, true,
     [](scene& s, const std::string&) {
       EXPECT_EQ(content_of(s.small / "p.twp"), "old");
       EXPECT_EQ(names_in(s.small), std::vector<std::string>{"p.twp"});
     }},
    // A text that fits in the writer's buffers but not on the disk fails only at the last flush.
    {"FullFileSystemAtTheLastFlushKeepsTheOldFile",
     [](scene& s) {
       if (!s.mount_small()) return s.skip("cannot mount a small file system here");
       std::ofstream(s.small / "p.twp") << "old";
       std::ofstream(s.small / "filler") << std::string(6000, 'f');
       return (s.small / "p.twp").string();
     },
     6000, true,
     [](scene& s, const std::string&) {
       EXPECT_EQ(content_of(s.small / "p.twp"), "old");
       EXPECT_EQ(names_in(s.small), (std::vector<std::string>{"filler", "p.twp"}));
     }},
};

class ReplaceFile : public testing::TestWithParam<std::tuple<testing_support::writer, replace_case>> {};

TEST_P(ReplaceFile, FollowsTheRule) {
  const auto& [writer, row] = GetParam();
  scene s;
  const std::string path = row.prepare(s);
  if (!s.skipped.empty()) GTEST_SKIP() << s.skipped;
  std::string text;
  if (row.fails) EXPECT_THROW(writer.write(path, row.size), std::system_error);
  else text = writer.write(path, row.size);
  row.check(s, text);
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, ReplaceFile, testing::Combine(testing::ValuesIn(testing_support::writers), testing::ValuesIn(cases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// Whatever stops a writer half way, the old file stays and the temporary goes.
TEST(ReplaceFileProducer, ARaisingProducerLeavesTheOldFileWholeAndNoTemporary) {
  scene s;
  const fs::path path = s.file("p.twp", "old");
  auto failing = [](std::ostream& out) {
    out << "half of the new";
    throw std::runtime_error("stopped");
  };
  EXPECT_THROW(files::replace_file(path.string(), failing), std::runtime_error);
  EXPECT_EQ(content_of(path), "old");
  EXPECT_EQ(names_in(s.folder), std::vector<std::string>{"p.twp"});
}

}  // namespace
