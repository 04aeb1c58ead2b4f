#pragma once
// A benchmark's folder for its footage and its registry: in memory where the machine has a
// tmpfs, so that the disk's write-back does not drown the figures; removed at the end.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

struct scratch_folder {
  explicit scratch_folder(const std::string& name)
      : path((std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                        : std::filesystem::temp_directory_path()) /
             (name + "-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path / "registry");
    setenv("TW_REGISTRY_DIR", (path / "registry").c_str(), 1);
  }
  ~scratch_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  scratch_folder(const scratch_folder&) = delete;
  scratch_folder& operator=(const scratch_folder&) = delete;

  std::filesystem::path path;
};
