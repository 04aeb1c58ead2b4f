#include "platform/vfw/internal/dib_compressor.h"

#include <cstdlib>
#include <cstring>
#include <limits>


namespace vfw {
namespace {

std::size_t frame_bytes(const bitmap_info_header& h) {
  return dib_row_bytes(static_cast<std::uint32_t>(h.width), h.bit_count) * static_cast<std::size_t>(std::abs(h.height));
}

}  // namespace

compressor_info dib_compressor::info() const {
  compressor_info info;
  info.handler = dib_handler;
  set_name(info.name, "DIB");
  set_name(info.description, "Uncompressed frames");
  return info;
}

result dib_compressor::query(const bitmap_info_header& input) {
  const bool fits = input.width > 0 && input.height != 0 && input.height != std::numeric_limits<std::int32_t>::min() &&
                    frame_bytes(input) <= std::numeric_limits<std::uint32_t>::max();
  const bool depth = input.bit_count == 24 || input.bit_count == 32;
  return fits && depth && input.planes == 1 && input.compression == uncompressed ? result::ok : result::bad_format;
}

result dib_compressor::get_format(const bitmap_info_header& input, video_format& output) {
  if (query(input) != result::ok) return result::bad_format;
  output = video_format{};
  output.header.width = input.width;
  output.header.height = std::abs(input.height);
  output.header.bit_count = input.bit_count;
  output.header.size_image = static_cast<std::uint32_t>(frame_bytes(input));
  return result::ok;
}

std::size_t dib_compressor::max_frame_size(const bitmap_info_header& input, const video_format&) {
  return frame_bytes(input);
}

result dib_compressor::begin(const bitmap_info_header& input, const video_format& output) {
  video_format expected;
  if (get_format(input, expected) != result::ok || !(expected == output)) return result::bad_format;
  input_ = input;
  begun_ = true;
  return result::ok;
}

result dib_compressor::compress(const frame_request& frame, video_format& output, std::uint32_t& frame_flags) {
  if (!begun_) return result::error;
  const bitmap_info_header& in = *frame.input;
  if (in.width != input_.width || std::abs(in.height) != std::abs(input_.height) || in.bit_count != input_.bit_count) {
    return result::bad_format;
  }
  const std::size_t bytes = frame_bytes(in);
  if (bytes > frame.output_capacity) return result::bad_size;
  if (in.height > 0) {
    std::memcpy(frame.output_data, frame.input_data, bytes);
  } else {
    // Top-down rows are stored in reverse.
    const std::size_t row = dib_row_bytes(static_cast<std::uint32_t>(in.width), in.bit_count);
    const auto* from = static_cast<const std::byte*>(frame.input_data);
    auto* to = static_cast<std::byte*>(frame.output_data) + bytes;
    for (std::size_t done = 0; done < bytes; done += row) std::memcpy(to -= row, from + done, row);
  }
  output.header.size_image = static_cast<std::uint32_t>(bytes);
  frame_flags = key_frame;
  return result::ok;
}

result dib_compressor::end() {
  begun_ = false;
  return result::ok;
}

result dib_compressor::set_state(std::span<const std::byte> state) {
  return state.empty() ? result::ok : result::bad_param;
}

}  // namespace vfw
