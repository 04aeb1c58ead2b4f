#pragma once
// A compressor over one FFmpeg encoder. Each frame goes in and comes out as one packet: the
// encoders are set up so that none holds frames back (no B-frames, no frame threads, no
// look-ahead), as a frame-by-frame compressor must.

#include <memory>

extern "C" {
#include <libavutil/rational.h>
}

#include "platform/vfw/compressor.h"
#include "platform/vfw/internal/encoder_settings.h"
#include "platform/vfw/internal/ffmpeg_codecs.h"
#include "platform/vfw/internal/frame_packing.h"

struct AVCodec;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace vfw {

class ffmpeg_compressor final : public compressor {
 public:
  ffmpeg_compressor(const ffmpeg_codec& codec, const AVCodec& encoder);
  ~ffmpeg_compressor() override;

  compressor_info info() const override;
  result frames_info(std::uint32_t rate, std::uint32_t scale) override;
  result query(const bitmap_info_header& input) override;
  result get_format(const bitmap_info_header& input, video_format& output) override;
  std::size_t max_frame_size(const bitmap_info_header& input, const video_format& output) override;
  result begin(const bitmap_info_header& input, const video_format& output) override;
  result compress(const frame_request& frame, video_format& output, std::uint32_t& frame_flags) override;
  result compress_held(const frame_request& frame, video_format& output, std::uint32_t& frame_flags,
                       const void*& compressed) override;
  result end() override;
  std::size_t state_size() const override;
  std::size_t get_state(std::span<std::byte> state) const override;
  result set_state(std::span<const std::byte> state) override;
  result configure_query() const override;
  result configure(option_editor& owner) override;

 private:
  struct context_free {
    void operator()(AVCodecContext* c) const;
  };
  using context_ptr = std::unique_ptr<AVCodecContext, context_free>;

  context_ptr open_context(const bitmap_info_header& input) const;
  video_format format_of(const AVCodecContext& context, const bitmap_info_header& input) const;
  result send(const frame_request& frame);
  AVFrame* picture_of(const frame_request& frame, result& failure);

  const ffmpeg_codec& codec_;
  const AVCodec& encoder_;
  encoder_settings settings_;
  // Between begin and end:
  context_ptr context_;
  bitmap_info_header input_;
  AVFrame* picture_ = nullptr;
  AVFrame* lent_ = nullptr;  // the caller's rows, when they fit the encoder as they are
  bool lends_rows_ = false;
  AVPacket* packet_ = nullptr;
  frame_packer packer_;
  std::int64_t next_pts_ = 0;
  AVRational time_base_{1, 25};
};

}  // namespace vfw
