#include "platform/vfw/compressor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/vfw/compression_manager.h"

namespace {

std::unique_ptr<vfw::compressor> open_installed(const std::string& code) {
  auto c = vfw::open(vfw::video_compressor_type, vfw::fourcc_code(code), vfw::open_mode::compress);
  EXPECT_TRUE(c) << code;
  return c;
}

std::string state_of(const vfw::compressor& c) {
  std::string text(c.state_size(), '\0');
  EXPECT_EQ(c.get_state(std::as_writable_bytes(std::span(text))), text.size());
  return text;
}

vfw::result set_state(vfw::compressor& c, const std::string& text) {
  return c.set_state(std::as_bytes(std::span(text)));
}

const vfw::option* find(const std::vector<vfw::option>& options, const std::string& name) {
  auto found = std::find_if(options.begin(), options.end(), [&](const vfw::option& o) { return o.name == name; });
  return found == options.end() ? nullptr : &*found;
}

// Shows the options it is given to the test and applies the test's change.
struct scripted_editor : vfw::option_editor {
  bool accept = true;
  std::string name, value;
  std::vector<vfw::option> shown;
  bool edit(std::vector<vfw::option>& options) override {
    shown = options;
    for (vfw::option& o : options) {
      if (o.name == name) o.value = value;
    }
    return accept;
  }
};

TEST(Compressor, SettingsAreListedFromTheEncoderWithTheirChoices) {
  auto huffyuv = open_installed("HFYU");
  scripted_editor editor;
  editor.accept = false;
  EXPECT_EQ(huffyuv->configure(editor), vfw::result::cancelled);
  const vfw::option* pred = find(editor.shown, "pred");
  ASSERT_NE(pred, nullptr);
  EXPECT_EQ(pred->type, vfw::option::kind::choice);
  EXPECT_EQ(pred->choices, (std::vector<std::string>{"left", "plane", "median"}));
  EXPECT_EQ(pred->value, "left");
  EXPECT_FALSE(pred->help.empty());

  auto ffv1 = open_installed("FFV1");
  EXPECT_EQ(ffv1->configure(editor), vfw::result::cancelled);
  const vfw::option* gop = find(editor.shown, "g");
  ASSERT_NE(gop, nullptr);
  EXPECT_EQ(gop->type, vfw::option::kind::integer);
}

// The settings as listed go back unchanged: a value the encoder starts with is one of its choices.
TEST(Compressor, EveryConfigurableCompressorTakesItsOwnSettingsBack) {
  for (unsigned i = 0; const auto handler = vfw::installed_handler(vfw::video_compressor_type, i); ++i) {
    auto c = vfw::open(vfw::video_compressor_type, *handler, vfw::open_mode::compress);
    if (!c || c->configure_query() != vfw::result::ok) continue;
    const std::string code = vfw::fourcc_text(*handler);
    SCOPED_TRACE(code);
    const std::string before = state_of(*c);
    scripted_editor unchanged;
    EXPECT_EQ(c->configure(unchanged), vfw::result::ok);
    EXPECT_EQ(state_of(*c), before);
  }
  auto ffv1 = open_installed("FFV1");
  scripted_editor editor;
  editor.accept = false;
  ffv1->configure(editor);
  const vfw::option* crc = find(editor.shown, "slicecrc");
  ASSERT_NE(crc, nullptr);
  EXPECT_EQ(crc->choices, (std::vector<std::string>{"auto", "false", "true"}));
  EXPECT_EQ(crc->value, "auto");
}

TEST(Compressor, OnlyCompressorsWithSettingsAreConfigurable) {
  EXPECT_EQ(open_installed("DIB ")->configure_query(), vfw::result::unsupported);
  EXPECT_EQ(open_installed("DIB ")->state_size(), 0u);
  EXPECT_EQ(open_installed("MJPG")->configure_query(), vfw::result::ok);
}

TEST(Compressor, RefusedStatesAndEditsChangeNothing) {
  struct refusal {
    const char* code;
    const char* state;
  };
  const refusal cases[] = {
      {"HFYU", "colour=red\n"},      {"HFYU", "pred=sideways\n"}, {"HFYU", "pred\n"},
      {"MJPG", "quality=10001\n"},   {"MJPG", "quality=high\n"},  {"FFV1", "g=many\n"},
      {"HFYU", "pred=plane\nx=1\n"},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.state);
    auto compressor = open_installed(c.code);
    const std::string before = state_of(*compressor);
    EXPECT_EQ(set_state(*compressor, c.state), vfw::result::bad_param);
    EXPECT_EQ(state_of(*compressor), before);
  }
  auto mjpeg = open_installed("MJPG");
  const std::string before = state_of(*mjpeg);
  scripted_editor editor;
  editor.name = "quality";
  editor.value = "-3";
  EXPECT_EQ(mjpeg->configure(editor), vfw::result::bad_param);
  editor.value = "1000";
  editor.accept = false;
  EXPECT_EQ(mjpeg->configure(editor), vfw::result::cancelled);
  EXPECT_EQ(state_of(*mjpeg), before);
  editor.accept = true;
  EXPECT_EQ(mjpeg->configure(editor), vfw::result::ok);
  EXPECT_EQ(state_of(*mjpeg), "quality=1000\n");
}

// A 64 x 48 frame with detail everywhere, bottom-up 24-bit rows.
std::vector<std::uint8_t> detailed_frame() {
  std::vector<std::uint8_t> bytes(64 * 48 * 3);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>((i * 7919) % 251);
  return bytes;
}

struct compressed {
  vfw::result answer = vfw::result::error;
  std::uint32_t bytes = 0;
  std::uint32_t flags = 0;
};

compressed compress_one(vfw::compressor& c, int quality, const vfw::bitmap_info_header& frame_header) {
  vfw::bitmap_info_header input;
  input.width = 64;
  input.height = 48;
  input.bit_count = 24;
  vfw::video_format format;
  EXPECT_EQ(c.get_format(input, format), vfw::result::ok);
  std::vector<std::byte> out(c.max_frame_size(input, format));
  EXPECT_EQ(c.begin(input, format), vfw::result::ok);
  const std::vector<std::uint8_t> pixels = detailed_frame();
  vfw::frame_request request;
  request.input = &frame_header;
  request.input_data = pixels.data();
  request.output_data = out.data();
  request.output_capacity = out.size();
  request.quality = quality;
  compressed result;
  result.answer = c.compress(request, format, result.flags);
  result.bytes = format.header.size_image;
  c.end();
  return result;
}

vfw::bitmap_info_header frame_64x48() {
  vfw::bitmap_info_header h;
  h.width = 64;
  h.height = 48;
  h.bit_count = 24;
  return h;
}

TEST(Compressor, QualityLevelsReachTheEncoderAndTheDefaultIsTheSetting) {
  auto mjpeg = open_installed("MJPG");
  const compressed lowest = compress_one(*mjpeg, 0, frame_64x48());
  const compressed by_default = compress_one(*mjpeg, vfw::default_quality, frame_64x48());
  ASSERT_EQ(lowest.answer, vfw::result::ok);
  ASSERT_EQ(by_default.answer, vfw::result::ok);
  EXPECT_EQ(by_default.flags, vfw::key_frame);
  EXPECT_GT(by_default.bytes, 2 * lowest.bytes);  // finer quantising keeps more of the detail
  ASSERT_EQ(set_state(*mjpeg, "quality=0\n"), vfw::result::ok);
  EXPECT_EQ(compress_one(*mjpeg, vfw::default_quality, frame_64x48()).bytes, lowest.bytes);
}

TEST(Compressor, FramesOfAnotherFormatThanBegunAreRefused) {
  vfw::bitmap_info_header narrower = frame_64x48();
  narrower.width = 32;
  vfw::bitmap_info_header deeper = frame_64x48();
  deeper.bit_count = 32;
  for (const char* code : {"DIB ", "FFV1"}) {
    SCOPED_TRACE(code);
    auto c = open_installed(code);
    ASSERT_TRUE(c);
    EXPECT_EQ(compress_one(*c, vfw::default_quality, narrower).answer, vfw::result::bad_format);
    EXPECT_EQ(compress_one(*c, vfw::default_quality, deeper).answer, vfw::result::bad_format);
    EXPECT_EQ(compress_one(*c, vfw::default_quality, frame_64x48()).answer, vfw::result::ok);
  }
}

// The compressed bytes of one 64 x 48 frame of `depth` bits, stored in the row order that the
// header's height says (negative: top row first); through compress_held when `held`.
std::vector<std::byte> compressed_bytes(vfw::compressor& c, std::uint16_t depth, bool top_down, bool held) {
  vfw::bitmap_info_header input = frame_64x48();
  input.bit_count = depth;
  vfw::video_format format;
  EXPECT_EQ(c.get_format(input, format), vfw::result::ok);
  EXPECT_EQ(c.begin(input, format), vfw::result::ok);
  const std::size_t row = vfw::dib_row_bytes(64, depth);
  std::vector<std::uint8_t> pixels(row * 48);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>((i * 7919) % 251);
  if (top_down) {
    for (std::size_t y = 0; y < 24; ++y) std::swap_ranges(&pixels[y * row], &pixels[(y + 1) * row], &pixels[(47 - y) * row]);
    input.height = -input.height;
  }
  std::vector<std::byte> out(c.max_frame_size(input, format));
  vfw::frame_request request;
  request.input = &input;
  request.input_data = pixels.data();
  request.output_data = out.data();
  request.output_capacity = out.size();
  std::uint32_t flags = 0;
  const void* at = out.data();
  EXPECT_EQ(held ? c.compress_held(request, format, flags, at) : c.compress(request, format, flags), vfw::result::ok);
  const auto* bytes = static_cast<const std::byte*>(at);
  std::vector<std::byte> result(bytes, bytes + format.header.size_image);
  c.end();
  return result;
}

// Rows handed over as they are (32 bits to BGRA encoders) or repacked (24 bits) make the same
// frame in either stored order, whether the compressor holds the result or copies it out.
TEST(Compressor, RowsInEitherOrderMakeTheSameFrame) {
  for (const char* code : {"FFV1", "HFYU"}) {
    auto c = open_installed(code);
    ASSERT_TRUE(c);
    for (const std::uint16_t depth : {32, 24}) {
      SCOPED_TRACE(std::string(code) + " " + std::to_string(depth) + " bits");
      const std::vector<std::byte> bottom_up = compressed_bytes(*c, depth, false, false);
      EXPECT_FALSE(bottom_up.empty());
      EXPECT_EQ(compressed_bytes(*c, depth, true, false), bottom_up);
      EXPECT_EQ(compressed_bytes(*c, depth, true, true), bottom_up);
      EXPECT_EQ(compressed_bytes(*c, depth, false, true), bottom_up);
    }
  }
}

TEST(CompressionManager, InstalledHandlersEndAndUnknownOnesDoNotOpen) {
  unsigned count = 0;
  while (vfw::installed_handler(vfw::video_compressor_type, count)) ++count;
  EXPECT_GE(count, 7u);
  EXPECT_FALSE(vfw::installed_handler(vfw::fourcc("vids"), 0));
  EXPECT_FALSE(vfw::open(vfw::video_compressor_type, vfw::fourcc("NONE"), vfw::open_mode::query));
}

}  // namespace
