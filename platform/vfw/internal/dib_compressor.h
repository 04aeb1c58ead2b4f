#pragma once
// The uncompressed "compressor" DIB: frames are stored as they come, rows of 24-bit BGR or
// 32-bit BGRA (alpha kept) padded to 4 bytes, bottom row first as AVI readers expect.

#include "platform/vfw/compressor.h"

namespace vfw {

inline constexpr std::uint32_t dib_handler = fourcc("DIB ");

class dib_compressor final : public compressor {
 public:
  compressor_info info() const override;
  result query(const bitmap_info_header& input) override;
  result get_format(const bitmap_info_header& input, video_format& output) override;
  std::size_t max_frame_size(const bitmap_info_header& input, const video_format& output) override;
  result begin(const bitmap_info_header& input, const video_format& output) override;
  result compress(const frame_request& frame, video_format& output, std::uint32_t& frame_flags) override;
  result end() override;
  std::size_t state_size() const override { return 0; }
  std::size_t get_state(std::span<std::byte>) const override { return 0; }
  result set_state(std::span<const std::byte> state) override;
  result configure_query() const override { return result::unsupported; }
  result configure(option_editor&) override { return result::unsupported; }

 private:
  bool begun_ = false;
  bitmap_info_header input_;
};

}  // namespace vfw
