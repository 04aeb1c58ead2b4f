#include "platform/vfw/internal/ffmpeg_compressor.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

namespace vfw {
namespace {

// Quality levels 0..10000 onto the quantiser scale 31 (coarsest) .. 1 (finest).
int lambda_of(int quality) {
  const int qscale = 1 + (10000 - quality) * 30 / 10000;
  return qscale * FF_QP2LAMBDA;
}

std::size_t frame_size_limit(const bitmap_info_header& input) {
  // Twice the uncompressed 32-bit frame and room for headers: more than any of these encoders
  // makes of noise.
  return std::size_t(input.width) * std::size_t(std::abs(input.height)) * 8 + (1u << 20);
}

}  // namespace

void ffmpeg_compressor::context_free::operator()(AVCodecContext* c) const { avcodec_free_context(&c); }

ffmpeg_compressor::ffmpeg_compressor(const ffmpeg_codec& codec, const AVCodec& encoder)
    : codec_(codec), encoder_(encoder), settings_(encoder, codec.settings) {}

ffmpeg_compressor::~ffmpeg_compressor() { end(); }

compressor_info ffmpeg_compressor::info() const {
  compressor_info info;
  info.handler = codec_.handler;
  info.flags = codec_.flags;
  set_name(info.name, codec_.name);
  set_name(info.description, codec_.description);
  return info;
}

result ffmpeg_compressor::frames_info(std::uint32_t rate, std::uint32_t scale) {
  if (rate == 0 || scale == 0 || rate > INT_MAX || scale > INT_MAX) return result::bad_param;
  time_base_ = AVRational{static_cast<int>(scale), static_cast<int>(rate)};
  return result::ok;
}

ffmpeg_compressor::context_ptr ffmpeg_compressor::open_context(const bitmap_info_header& input) const {
  const AVPixelFormat format = input.bit_count == 32 ? codec_.format_32
                               : input.bit_count == 24 ? codec_.format_24
                                                       : AV_PIX_FMT_NONE;
  if (format == AV_PIX_FMT_NONE || input.compression != uncompressed || input.planes != 1 ||
      input.width <= 0 || input.height == 0) {
    return nullptr;
  }
  context_ptr context(avcodec_alloc_context3(&encoder_));
  if (!context) return nullptr;
  context->width = input.width;
  context->height = std::abs(input.height);
  context->pix_fmt = format;
  context->time_base = time_base_;
  context->thread_type = FF_THREAD_SLICE;  // frame threads would hold frames back
  context->thread_count = 0;               // as many slice threads as the machine has
  if (codec_.flags & supports_quality) {
    context->flags |= AV_CODEC_FLAG_QSCALE;
    context->global_quality = lambda_of(settings_.quality());
  }
  for (const setting& s : codec_.fixed) {
    if (av_opt_set(context.get(), s.name.c_str(), s.value.c_str(), AV_OPT_SEARCH_CHILDREN) < 0) return nullptr;
  }
  if (!settings_.apply(*context) || avcodec_open2(context.get(), &encoder_, nullptr) < 0) return nullptr;
  return context;
}

video_format ffmpeg_compressor::format_of(const AVCodecContext& context, const bitmap_info_header& input) const {
  video_format format;
  format.extra_data.assign(reinterpret_cast<const std::byte*>(context.extradata),
                           reinterpret_cast<const std::byte*>(context.extradata) + context.extradata_size);
  format.header.size = static_cast<std::uint32_t>(format.byte_size());
  format.header.width = context.width;
  format.header.height = context.height;
  format.header.bit_count =
      static_cast<std::uint16_t>(context.bits_per_coded_sample > 0 ? context.bits_per_coded_sample : input.bit_count);
  format.header.compression = input.bit_count == 32 ? codec_.tag_32 : codec_.tag_24;
  return format;
}

result ffmpeg_compressor::query(const bitmap_info_header& input) {
  return open_context(input) ? result::ok : result::bad_format;
}

result ffmpeg_compressor::get_format(const bitmap_info_header& input, video_format& output) {
  const context_ptr context = open_context(input);
  if (!context) return result::bad_format;
  output = format_of(*context, input);
  return result::ok;
}

std::size_t ffmpeg_compressor::max_frame_size(const bitmap_info_header& input, const video_format&) {
  return frame_size_limit(input);
}

result ffmpeg_compressor::begin(const bitmap_info_header& input, const video_format& output) {
  end();
  context_ptr context = open_context(input);
  if (!context) return result::bad_format;
  if (!(format_of(*context, input) == output)) return result::bad_format;
  picture_ = av_frame_alloc();
  lent_ = av_frame_alloc();
  packet_ = av_packet_alloc();
  if (picture_ != nullptr) {
    picture_->format = context->pix_fmt;
    picture_->width = context->width;
    picture_->height = context->height;
  }
  if (packet_ == nullptr || picture_ == nullptr || lent_ == nullptr || av_frame_get_buffer(picture_, 0) < 0) {
    end();
    return result::memory;
  }
  // An encoder that keeps no frame past its packet can read the caller's rows where they are.
  lends_rows_ = frame_packer::fits_as_is(input, context->pix_fmt) && !(encoder_.capabilities & AV_CODEC_CAP_DELAY) &&
                !(codec_.flags & supports_temporal);
  context_ = std::move(context);
  input_ = input;
  next_pts_ = 0;
  return result::ok;
}

AVFrame* ffmpeg_compressor::picture_of(const frame_request& frame, result& failure) {
  failure = result::memory;
  if (lends_rows_) return frame_packer::lend(*frame.input, frame.input_data, context_->pix_fmt, *lent_) ? lent_ : nullptr;
  if (av_frame_make_writable(picture_) < 0) return nullptr;
  failure = result::bad_format;
  return packer_.pack(*frame.input, frame.input_data, *picture_) ? picture_ : nullptr;
}

result ffmpeg_compressor::send(const frame_request& frame) {
  if (!context_) return result::error;
  // Rows come in either order (a negative height: top row first).
  if (frame.input == nullptr || frame.input->width != input_.width ||
      std::abs(frame.input->height) != std::abs(input_.height) || frame.input->bit_count != input_.bit_count) {
    return result::bad_format;
  }
  result failure = result::ok;
  AVFrame* const picture = picture_of(frame, failure);
  if (picture == nullptr) return failure;
  picture->pts = next_pts_++;
  if (codec_.flags & supports_quality) {
    // The encoders quantise each frame at the quality it carries.
    const int quality = frame.quality == default_quality ? settings_.quality() : std::clamp(frame.quality, 0, 10000);
    picture->quality = lambda_of(quality);
  }
  const int sent = avcodec_send_frame(context_.get(), picture);
  av_frame_unref(lent_);  // the encoder holds its own reference while it needs the rows
  return sent < 0 ? result::error : result::ok;
}

result ffmpeg_compressor::compress_held(const frame_request& frame, video_format& output, std::uint32_t& frame_flags,
                                        const void*& compressed) {
  av_packet_unref(packet_);  // the frame held since the last call
  if (const result sent = send(frame); sent != result::ok) return sent;
  // One frame in, one packet out: an encoder that held it back would break the frame numbering.
  if (avcodec_receive_packet(context_.get(), packet_) < 0) return result::internal;
  compressed = packet_->data;
  output.header.size_image = static_cast<std::uint32_t>(packet_->size);
  frame_flags = (packet_->flags & AV_PKT_FLAG_KEY) ? key_frame : 0;
  return result::ok;
}

result ffmpeg_compressor::compress(const frame_request& frame, video_format& output, std::uint32_t& frame_flags) {
  const void* held = nullptr;
  const std::uint32_t size_before = output.header.size_image;
  std::uint32_t flags = 0;
  if (const result made = compress_held(frame, output, flags, held); made != result::ok) return made;
  if (output.header.size_image > frame.output_capacity) {
    output.header.size_image = size_before;
    return result::bad_size;
  }
  std::memcpy(frame.output_data, held, output.header.size_image);
  frame_flags = flags;
  return result::ok;
}

result ffmpeg_compressor::end() {
  av_packet_free(&packet_);
  av_frame_free(&picture_);
  av_frame_free(&lent_);
  context_.reset();
  return result::ok;
}

std::size_t ffmpeg_compressor::state_size() const { return settings_.text().size(); }

std::size_t ffmpeg_compressor::get_state(std::span<std::byte> state) const {
  const std::string text = settings_.text();
  const std::size_t n = std::min(state.size(), text.size());
  std::memcpy(state.data(), text.data(), n);
  return n;
}

result ffmpeg_compressor::set_state(std::span<const std::byte> state) {
  return settings_.assign_text(std::string_view(reinterpret_cast<const char*>(state.data()), state.size()));
}

result ffmpeg_compressor::configure_query() const {
  return settings_.options().empty() ? result::unsupported : result::ok;
}

result ffmpeg_compressor::configure(option_editor& owner) {
  std::vector<option> edited = settings_.options();
  if (!owner.edit(edited)) return result::cancelled;
  return settings_.assign(edited);
}

}  // namespace vfw
