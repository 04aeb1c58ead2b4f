#include "core/exception.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/win32/last_error.h"

namespace {

TEST(Win32Error, DescribedCodeGivesThreeLines) {
  win32::set_last_error(ENOENT);
  const Win32Error error("RegSetValueEx(Path)");
  EXPECT_STREQ(error.what(), "System error: No such file or directory\n\nas a result of RegSetValueEx(Path)");
}

TEST(Win32Error, CodeWithoutDescriptionGivesTwoLines) {
  EXPECT_STREQ(Win32Error("CreateProcess(AE)", 98765).what(), "System error\nas a result of CreateProcess(AE)");
}

TEST(Win32Error, TheGivenCodeWinsOverTheLastError) {
  win32::set_last_error(EACCES);
  EXPECT_STREQ(Win32Error("RegQueryValueEx", ENOENT).what(),
               "System error: No such file or directory\n\nas a result of RegQueryValueEx");
}

TEST(Win32Error, IsRaisedAsACopyCaughtAsXtdException) {
  bool caught_as_win32_error = false;
  try {
    try {
      throw xtd::exception(Win32Error("EnumWindows", 98765));
    } catch (const Win32Error&) {
      caught_as_win32_error = true;
    }
  } catch (const xtd::exception& e) {
    const xtd::exception copy(e);
    EXPECT_STREQ(copy.what(), e.what());
    EXPECT_STREQ(e.what(), "System error\nas a result of EnumWindows");
  }
  EXPECT_FALSE(caught_as_win32_error);
}

}  // namespace
