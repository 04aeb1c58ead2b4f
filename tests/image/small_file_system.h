#pragma once
// A tmpfs of a few pages mounted over a scratch folder, to run out of room on purpose. Mounting
// needs the right to mount; tests skip where it is refused.
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "tests/image/scratch_folder.h"

namespace testing_support {

constexpr std::size_t kPage = 4096;  // tmpfs counts its room in pages

// A tmpfs of `pages` pages mounted over a scratch folder for the object's life.
class small_file_system {
 public:
  explicit small_file_system(std::size_t pages) {
    const std::string options = "size=" + std::to_string(pages * kPage) + ",mode=0700";
    mounted_ = ::mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!mounted_) error_ = std::strerror(errno);
  }
  ~small_file_system() {
    if (mounted_) ::umount2(folder_.path().c_str(), MNT_DETACH);
  }
  small_file_system(const small_file_system&) = delete;
  small_file_system& operator=(const small_file_system&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }
  std::string file(const std::string& name) const { return folder_.file(name); }
  std::ptrdiff_t entries() const { return std::distance(std::filesystem::directory_iterator(folder_.path()), {}); }

 private:
  scratch_folder folder_;
  bool mounted_ = false;
  std::string error_;
};

}  // namespace testing_support
