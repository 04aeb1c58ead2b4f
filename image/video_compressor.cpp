#include "image/video_compressor.h"

#include <cstring>

#include "image/internal/avi_exception.h"
#include "platform/vfw/compression_manager.h"

namespace {

// Only the low byte of each wide character is kept, up to the first 0.
template <std::size_t N>
std::string narrow(const std::array<char16_t, N>& text) {
  std::string out;
  for (char16_t c : text) {
    if (c == 0) break;
    out.push_back(static_cast<char>(c & 0xFF));
  }
  return out;
}

VideoCodecInfo record_of(const vfw::compressor& c, bool accepts_32, bool accepts_24) {
  const vfw::compressor_info info = c.info();
  VideoCodecInfo record;
  std::memcpy(record.code, vfw::fourcc_text(info.handler).data(), 4);
  record.name = narrow(info.name);
  record.description = narrow(info.description);
  record.accepts_32 = accepts_32;
  record.accepts_24 = accepts_24;
  record.quality = (info.flags & vfw::supports_quality) != 0;
  record.crunch = (info.flags & vfw::supports_crunch) != 0;
  record.temporal = (info.flags & vfw::supports_temporal) != 0;
  record.configurable = c.configure_query() == vfw::result::ok;
  return record;
}

}  // namespace

std::uint32_t handler_code(const VideoCodecInfo& codec) { return vfw::fourcc_code({codec.code, 4}); }

void enumerate_video_codecs(std::vector<VideoCodecInfo>& list, std::uint32_t width, std::uint32_t height) {
  vfw::bitmap_info_header probe;
  probe.width = static_cast<std::int32_t>(width);
  probe.height = static_cast<std::int32_t>(height);
  for (unsigned i = 0; const auto handler = vfw::installed_handler(vfw::video_compressor_type, i); ++i) {
    const auto c = vfw::open(vfw::video_compressor_type, *handler, vfw::open_mode::query);
    if (!c) continue;
    probe.bit_count = 32;
    const bool accepts_32 = c->query(probe) == vfw::result::ok;
    probe.bit_count = 24;
    const bool accepts_24 = c->query(probe) == vfw::result::ok;
    if (accepts_32 || accepts_24) list.push_back(record_of(*c, accepts_32, accepts_24));
  }
}

void VideoCompressor::Open(const VideoCodecInfo& codec) {
  Close();
  handle_ = vfw::open(vfw::video_compressor_type, handler_code(codec), vfw::open_mode::compress);
  if (!handle_) throw img::avi::exception("error opening video compressor");
  codec_ = &codec;
}

void VideoCompressor::Close() {
  handle_.reset();
  codec_ = nullptr;
}

void VideoCompressor::GetState(std::vector<std::uint8_t>& state) const {
  const std::size_t n = handle_ ? handle_->state_size() : 0;
  state.resize(n);
  if (n == 0) return;
  const std::size_t answer = handle_->get_state(std::as_writable_bytes(std::span(state)));
  if (answer != n && answer != 0) throw img::avi::exception("error getting state of video compressor");
}

vfw::result VideoCompressor::SetState(const std::vector<std::uint8_t>& state) {
  return handle_ ? handle_->set_state(std::as_bytes(std::span(state))) : vfw::result::bad_handle;
}

vfw::result VideoCompressor::Configure(vfw::option_editor& owner) {
  return handle_ ? handle_->configure(owner) : vfw::result::bad_handle;
}
