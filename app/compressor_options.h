#pragma once
// A compressor's configuration shown to the user: its settings as the rows of an OptionsDialog
// owned by the main window, the values taken back only when the user confirms.
#include <string>
#include <vector>

#include "platform/vfw/compressor.h"

class CompressorOptions final : public vfw::option_editor {
 public:
  explicit CompressorOptions(std::string title) : title_(std::move(title)) {}
  bool edit(std::vector<vfw::option>& options) override;

 private:
  std::string title_;
};
