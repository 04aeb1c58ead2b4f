#pragma once
// Opening a project or sequence named on the command line, posted at start so that it runs in
// the loop, where its failure is reported.
#include <string>

#include "core/main_window.h"

class FileOpenMessage : public TWMessage {
 public:
  explicit FileOpenMessage(std::string path) : path_(std::move(path)) {}
  void Execute() override;
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;  // absolute
};
