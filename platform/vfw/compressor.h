#pragma once
// The installed video compressors: what each one says about itself, and the operations of an
// open compressor. The compression manager (compression_manager.h) lists and opens them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/vfw/bitmap_info.h"

namespace vfw {

// Answers of the compressors and of the manager.
enum class result : long {
  ok = 0,
  unsupported = -1,
  bad_format = -2,
  memory = -3,
  internal = -4,
  bad_param = -6,
  bad_size = -7,
  bad_handle = -8,
  cancelled = -10,
  error = -100,
};

inline constexpr std::uint32_t video_compressor_type = fourcc("vidc");

// Bits of compressor_info::flags.
inline constexpr std::uint32_t supports_quality = 1;   // takes a quality level per frame
inline constexpr std::uint32_t supports_crunch = 2;    // can aim at a given frame size
inline constexpr std::uint32_t supports_temporal = 4;  // compresses against the previous frame

// Quality levels run from 0 (lowest) to 10000; this asks for the compressor's own setting.
inline constexpr std::int32_t default_quality = -1;

// Bit of a compressed frame's flags: the frame decodes without any other.
inline constexpr std::uint32_t key_frame = 0x10;

struct compressor_info {
  std::uint32_t type = video_compressor_type;
  std::uint32_t handler = 0;
  std::uint32_t flags = 0;
  std::array<char16_t, 16> name{};          // short name, 0-terminated unless full
  std::array<char16_t, 128> description{};  // long name, 0-terminated unless full
};

// Copies the text into a name field of compressor_info, cut to the field's size.
template <std::size_t N>
void set_name(std::array<char16_t, N>& field, const char* text) {
  for (std::size_t i = 0; i < N && text[i] != '\0'; ++i) field[i] = static_cast<unsigned char>(text[i]);
}

// One setting of a compressor, as its configuration lists it.
struct option {
  enum class kind { integer, real, choice, text };
  std::string name;
  std::string help;
  kind type = kind::text;
  double minimum = 0;                // integer and real only
  double maximum = 0;
  std::vector<std::string> choices;  // choice only: the words that `value` may hold
  std::string value;                 // the current setting as text
};

// What configuring a compressor shows its settings with (the application's dialog, a test's
// script). It changes the values it is given and answers false when the user cancels.
class option_editor {
 public:
  virtual ~option_editor() = default;
  virtual bool edit(std::vector<option>& options) = 0;
};

// One frame to compress. The input rows are described by `input` (positive height: bottom row
// first); the output goes to `output_data`, at most `output_capacity` bytes.
struct frame_request {
  const bitmap_info_header* input = nullptr;
  const void* input_data = nullptr;
  void* output_data = nullptr;
  std::size_t output_capacity = 0;
  std::int32_t frame_number = 0;
  std::int32_t quality = default_quality;
  const bitmap_info_header* previous = nullptr;  // the frame before, for temporal compressors
  const void* previous_data = nullptr;
};

// An open compressor. Between begin and end it compresses frames of the formats given to begin.
class compressor {
 public:
  virtual ~compressor() = default;

  virtual compressor_info info() const = 0;
  // The frame rate (rate / scale per second) of what will be compressed, for compressors that
  // write it into their stream; given before the formats are asked for.
  virtual result frames_info(std::uint32_t rate, std::uint32_t scale) {
    (void)rate, (void)scale;
    return result::ok;
  }
  // ok when frames of this input format can be compressed.
  virtual result query(const bitmap_info_header& input) = 0;
  // The compressed format for this input; anything but ok leaves `output` unspecified.
  virtual result get_format(const bitmap_info_header& input, video_format& output) = 0;
  // The largest compressed frame for these formats, in bytes.
  virtual std::size_t max_frame_size(const bitmap_info_header& input, const video_format& output) = 0;
  virtual result begin(const bitmap_info_header& input, const video_format& output) = 0;
  // Sets output.header.size_image to the bytes written and `frame_flags` to the frame's flags.
  virtual result compress(const frame_request& frame, video_format& output, std::uint32_t& frame_flags) = 0;
  // The same, where the compressed frame may stay in the compressor's own memory: `compressed`
  // is where it is, valid until the next call. Compressors without such memory write it to the
  // request's output, as compress does.
  virtual result compress_held(const frame_request& frame, video_format& output, std::uint32_t& frame_flags,
                               const void*& compressed) {
    compressed = frame.output_data;
    return compress(frame, output, frame_flags);
  }
  virtual result end() = 0;

  // The settings as bytes: state_size() of them, written by get_state (which answers how many).
  virtual std::size_t state_size() const = 0;
  virtual std::size_t get_state(std::span<std::byte> state) const = 0;
  virtual result set_state(std::span<const std::byte> state) = 0;
  // ok when the compressor has settings to configure.
  virtual result configure_query() const = 0;
  virtual result configure(option_editor& owner) = 0;
};

}  // namespace vfw
