#pragma once
// A registry of its own for one test: a fresh folder for the hive files while it lives.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/win32/registry.h"

namespace app_testing {

class registry_folder {
 public:
  registry_folder() {
    const char* before = std::getenv("TW_REGISTRY_DIR");
    if (before != nullptr) previous_ = before;
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-app-registry-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    setenv("TW_REGISTRY_DIR", folder_.c_str(), 1);
  }
  ~registry_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    setenv("TW_REGISTRY_DIR", previous_.c_str(), 1);
  }
  registry_folder(const registry_folder&) = delete;
  registry_folder& operator=(const registry_folder&) = delete;

  [[nodiscard]] const std::string& path() const { return folder_; }

  // The hive file's text; empty when it does not exist.
  static std::string text(win32::reg_key root) {
    std::ifstream in(win32::hive_file_path(root), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // Replaces the hive with that text.
  static void write(win32::reg_key root, const std::string& text) {
    std::ofstream(win32::hive_file_path(root), std::ios::binary) << text;
  }

 private:
  std::string previous_;
  std::string folder_;
};

}  // namespace app_testing
