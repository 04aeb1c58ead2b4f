#pragma once
// A compressor installed for a test under the code "TEST": it stores frames uncompressed (so
// ffprobe reads the files), answers as its script says and records every frame it is given.

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/vfw/compression_manager.h"

namespace testing_support {

struct scripted_frame {
  std::int32_t frame_number = 0;
  std::int32_t quality = 0;
  std::int32_t height = 0;  // of the input header: negative for rows top row first
  const void* input_data = nullptr;
  std::vector<std::uint8_t> input;                     // the bytes compressed
  std::optional<std::vector<std::uint8_t>> previous;  // the previous frame's bytes, when given
};

struct compressor_script {
  bool accepts_32 = true;
  bool accepts_24 = true;
  bool temporal = false;
  bool accepts_top_down = false;  // rows top row first, which it stores as they come
  int fail_at = -1;  // the call of compress that fails
  vfw::result begin_answer = vfw::result::ok;
  std::uint32_t compression = vfw::uncompressed;  // of the output format
  std::vector<scripted_frame> frames;
};

inline constexpr std::uint32_t scripted_handler = vfw::fourcc("TEST");

class scripted_compressor final : public vfw::compressor {
 public:
  explicit scripted_compressor(std::shared_ptr<compressor_script> script) : script_(std::move(script)) {}

  vfw::compressor_info info() const override {
    vfw::compressor_info info;
    info.handler = scripted_handler;
    info.flags = script_->temporal ? vfw::supports_temporal : 0;
    vfw::set_name(info.name, "Test");
    vfw::set_name(info.description, "Scripted test compressor");
    return info;
  }
  vfw::result query(const vfw::bitmap_info_header& in) override {
    const bool ok = ((in.bit_count == 32 && script_->accepts_32) || (in.bit_count == 24 && script_->accepts_24)) &&
                    (in.height > 0 || script_->accepts_top_down);
    return ok ? vfw::result::ok : vfw::result::bad_format;
  }
  vfw::result get_format(const vfw::bitmap_info_header& in, vfw::video_format& out) override {
    out = vfw::video_format{};
    out.header = in;
    out.header.compression = script_->compression;
    return vfw::result::ok;
  }
  std::size_t max_frame_size(const vfw::bitmap_info_header& in, const vfw::video_format&) override {
    return frame_bytes(in);
  }
  vfw::result begin(const vfw::bitmap_info_header&, const vfw::video_format&) override { return script_->begin_answer; }
  vfw::result compress(const vfw::frame_request& f, vfw::video_format& out, std::uint32_t& flags) override {
    const std::size_t bytes = frame_bytes(*f.input);
    const auto* in = static_cast<const std::uint8_t*>(f.input_data);
    scripted_frame seen{f.frame_number, f.quality, f.input->height, f.input_data, {in, in + bytes}, std::nullopt};
    if (f.previous_data != nullptr) {
      const auto* prev = static_cast<const std::uint8_t*>(f.previous_data);
      seen.previous.emplace(prev, prev + bytes);
    }
    script_->frames.push_back(std::move(seen));
    if (static_cast<int>(script_->frames.size()) - 1 == script_->fail_at) return vfw::result::error;
    std::memcpy(f.output_data, f.input_data, bytes);
    out.header.size_image = static_cast<std::uint32_t>(bytes);
    flags = vfw::key_frame;
    return vfw::result::ok;
  }
  vfw::result end() override { return vfw::result::ok; }
  std::size_t state_size() const override { return 0; }
  std::size_t get_state(std::span<std::byte>) const override { return 0; }
  vfw::result set_state(std::span<const std::byte>) override { return vfw::result::ok; }
  vfw::result configure_query() const override { return vfw::result::unsupported; }
  vfw::result configure(vfw::option_editor&) override { return vfw::result::unsupported; }

 private:
  static std::size_t frame_bytes(const vfw::bitmap_info_header& h) {
    return vfw::dib_row_bytes(static_cast<std::uint32_t>(h.width), h.bit_count) * static_cast<std::size_t>(std::abs(h.height));
  }
  std::shared_ptr<compressor_script> script_;
};

class scripted_driver final : public vfw::driver {
 public:
  explicit scripted_driver(std::shared_ptr<compressor_script> script) : script_(std::move(script)) {}
  std::uint32_t handler() const override { return scripted_handler; }
  std::unique_ptr<vfw::compressor> open(vfw::open_mode) const override {
    return std::make_unique<scripted_compressor>(script_);
  }

 private:
  std::shared_ptr<compressor_script> script_;
};

// Installs a scripted compressor for the object's lifetime.
struct scripted_installation {
  std::shared_ptr<compressor_script> script = std::make_shared<compressor_script>();
  vfw::driver_registration registration{std::make_shared<scripted_driver>(script)};
};

}  // namespace testing_support
