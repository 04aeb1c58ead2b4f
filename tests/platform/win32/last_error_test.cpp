#include "platform/win32/last_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "platform/win32/file_system.h"

namespace {

TEST(LastError, SystemMessageEndsInALineFeed) {
  EXPECT_EQ(win32::system_message(ENOENT), "No such file or directory\n");
}

TEST(LastError, UnknownCodeHasNoMessage) { EXPECT_EQ(win32::system_message(98765), std::nullopt); }

TEST(LastError, IsTheCodeAFailedCallLeft) {
  EXPECT_FALSE(win32::is_regular_file("/no/such/file"));
  EXPECT_EQ(win32::last_error(), ENOENT);
  win32::set_last_error(EACCES);
  EXPECT_EQ(win32::last_error(), EACCES);
}

TEST(FileSystem, QueriesTellFilesFromDirectories) {
  const std::string file = testing::TempDir() + "file_system_test.txt";
  std::ofstream(file) << "x";
  EXPECT_TRUE(win32::is_regular_file(file));
  EXPECT_TRUE(win32::path_exists(file));
  EXPECT_FALSE(win32::is_regular_file(testing::TempDir()));
  EXPECT_TRUE(win32::path_exists(testing::TempDir()));
  EXPECT_FALSE(win32::path_exists(file + ".missing"));
  EXPECT_FALSE(win32::current_directory().empty());
  EXPECT_EQ(win32::compare_no_case("ABC.Ais", "abc.aIS"), 0);
  EXPECT_NE(win32::compare_no_case("abc", "abd"), 0);
}

}  // namespace
