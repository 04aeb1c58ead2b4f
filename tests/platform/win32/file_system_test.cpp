#include "platform/win32/file_system.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class FolderFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tw-file-system-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(folder + "/" + name) << text;
    return folder + "/" + name;
  }
  std::string Read(const std::string& path) const {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string folder;
};

// POSIX rename would replace the target; hiding a frame must never destroy a file.
TEST_F(FolderFiles, RenameNeverReplacesAFile) {
  const std::string a = Write("a.bmp", "a");
  const std::string b = Write("b.bmp", "b");
  EXPECT_EQ(win32::rename_no_replace(a, b), EEXIST);
  EXPECT_EQ(Read(a), "a");
  EXPECT_EQ(Read(b), "b");
  EXPECT_EQ(win32::rename_no_replace(folder + "/gone.bmp", folder + "/c.bmp"), ENOENT);
  EXPECT_EQ(win32::rename_no_replace(a, folder + "/c.bmp"), 0);
  EXPECT_FALSE(win32::path_exists(a));
  EXPECT_EQ(Read(folder + "/c.bmp"), "a");
  EXPECT_EQ(win32::rename_no_replace(b, b + std::string(300, 'x')), ENAMETOOLONG);
}

TEST_F(FolderFiles, RegularFileNamesLeaveOutFoldersAndKeepLetterCase) {
  Write("Frame1.bmp", "");
  Write("frame1.bmp", "");
  std::filesystem::create_directory(folder + "/sub.bmp");
  auto names = win32::regular_file_names(folder);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Frame1.bmp", "frame1.bmp"}));
  EXPECT_TRUE(win32::regular_file_names(folder + "/missing").empty());
}

}  // namespace
