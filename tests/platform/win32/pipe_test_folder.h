#pragma once
// A runtime folder of its own for each test, so that parallel test processes never share a
// pipe name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class PipeTestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tw-pipe-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    runtime_ = pattern;
    ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(runtime_); }

  std::string runtime_;
};
