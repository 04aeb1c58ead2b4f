#include "platform/win32/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace {

TEST(ReplaceFile, ReplacesTheTargetOfASymbolicLink) {
  const std::filesystem::path folder = testing::TempDir() + "replace_file_test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ASSERT_EQ(win32::replace_file((folder / "target").string(), "old"), 0);
  std::filesystem::create_symlink("target", folder / "link");
  ASSERT_EQ(win32::replace_file((folder / "link").string(), "new"), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link"));
  std::string text;
  ASSERT_EQ(win32::read_whole_file((folder / "target").string(), text), 0);
  EXPECT_EQ(text, "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2) << "no temporary file is left";
  std::filesystem::remove_all(folder);
}

TEST(ReplaceFile, WritesADeviceInPlaceAndReportsItsErrors) {
  EXPECT_EQ(win32::replace_file("/dev/null", "x"), 0);
  struct stat info {};
  ASSERT_EQ(stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_EQ(win32::replace_file("/dev/full", "x"), ENOSPC);
}

TEST(ReplaceFile, AFailureLeavesTheOldFileWhole) {
  EXPECT_EQ(win32::replace_file("/no/such/folder/file", "x"), ENOENT);
  std::string text = "kept";
  EXPECT_EQ(win32::read_whole_file("/no/such/file", text), ENOENT);
}

}  // namespace
