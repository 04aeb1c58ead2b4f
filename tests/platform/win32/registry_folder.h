#pragma once
// A fresh registry folder for one test: TW_REGISTRY_DIR points at it while the object lives.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace test {

class registry_folder {
 public:
  registry_folder() {
    std::string pattern = testing::TempDir() + "registry.XXXXXX";
    path_ = mkdtemp(pattern.data());
    setenv("TW_REGISTRY_DIR", path_.c_str(), 1);
  }
  ~registry_folder() {
    unsetenv("TW_REGISTRY_DIR");
    std::filesystem::remove_all(path_);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace test
