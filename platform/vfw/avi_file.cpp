#include "platform/vfw/avi_file.h"

#include <climits>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

namespace vfw {
namespace {

file_library_counts library_calls;

// The codec that a compression code names in AVI files.
AVCodecID codec_of(std::uint32_t compression) {
  if (compression == uncompressed) return AV_CODEC_ID_RAWVIDEO;
  const AVCodecTag* const tables[] = {avformat_get_riff_video_tags(), nullptr};
  return av_codec_get_id(tables, compression);
}

}  // namespace

void file_library_init() { ++library_calls.inits; }
void file_library_exit() { ++library_calls.exits; }
file_library_counts file_library_calls() { return library_calls; }

avi_stream::avi_stream(AVFormatContext& file, AVStream& stream, const stream_info& info)
    : file_(file), stream_(stream), info_(info), packet_(av_packet_alloc()) {}

avi_stream::~avi_stream() { av_packet_free(&packet_); }

result avi_stream::set_format(std::int32_t position, const video_format& format) {
  const AVCodecID codec = codec_of(format.header.compression);
  if (started_ || position != 0 || codec == AV_CODEC_ID_NONE || format.header.width <= 0 || format.header.height <= 0) {
    return result::bad_format;
  }
  AVCodecParameters& par = *stream_.codecpar;
  par.codec_type = AVMEDIA_TYPE_VIDEO;
  par.codec_id = codec;
  par.codec_tag = format.header.compression;
  par.width = format.header.width;
  par.height = format.header.height;
  par.bits_per_coded_sample = format.header.bit_count;
  if (codec == AV_CODEC_ID_RAWVIDEO) par.format = format.header.bit_count == 32 ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR24;
  if (!format.extra_data.empty()) {
    par.extradata = static_cast<std::uint8_t*>(av_mallocz(format.extra_data.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    if (par.extradata == nullptr) return result::memory;
    std::memcpy(par.extradata, format.extra_data.data(), format.extra_data.size());
    par.extradata_size = static_cast<int>(format.extra_data.size());
  }
  // Uncompressed rows arrive bottom row first, which a positive height in the header says.
  AVDictionary* options = nullptr;
  av_dict_set(&options, "flipped_raw_rgb", "1", 0);
  const int written = avformat_write_header(&file_, &options);
  av_dict_free(&options);
  if (written < 0) return result::error;
  started_ = true;
  return result::ok;
}

result avi_stream::write(std::int32_t position, std::int32_t samples, const void* data, std::size_t bytes,
                         std::uint32_t flags) {
  if (!started_ || samples != 1 || position < 0 || bytes > INT_MAX) return result::bad_param;
  packet_->data = static_cast<std::uint8_t*>(const_cast<void*>(data));
  packet_->size = static_cast<int>(bytes);
  packet_->stream_index = stream_.index;
  const AVRational sample_time{static_cast<int>(info_.scale), static_cast<int>(info_.rate)};
  packet_->pts = packet_->dts = av_rescale_q(position, sample_time, stream_.time_base);
  packet_->duration = av_rescale_q(1, sample_time, stream_.time_base);
  packet_->flags = (flags & key_frame) ? AV_PKT_FLAG_KEY : 0;
  const int written = av_write_frame(&file_, packet_);
  av_packet_unref(packet_);
  // The output holds what it is given until its buffer fills; flushed, a full disk shows at the
  // frame that did not fit rather than, unseen, when the file is closed.
  avio_flush(file_.pb);
  return written < 0 || file_.pb->error < 0 ? result::error : result::ok;
}

std::unique_ptr<avi_file> avi_file::open(const std::string& path, unsigned mode, std::string* reason) {
  if (!(mode & file_create) || !(mode & file_write)) return nullptr;
  AVFormatContext* context = nullptr;
  int error = avformat_alloc_output_context2(&context, nullptr, "avi", nullptr);
  // "file:" keeps libavformat from reading a protocol into a name such as "rtmp:clip.avi".
  if (context != nullptr) error = avio_open(&context->pb, ("file:" + path).c_str(), AVIO_FLAG_WRITE);
  if (context == nullptr || error < 0) {
    avformat_free_context(context);
    if (reason != nullptr) {
      char text[AV_ERROR_MAX_STRING_SIZE] = {};
      av_strerror(error, text, sizeof text);
      *reason = text;
    }
    return nullptr;
  }
  return std::unique_ptr<avi_file>(new avi_file(context));
}

avi_file::~avi_file() { finish(); }

avi_stream* avi_file::create_stream(const stream_info& info) {
  if (context_ == nullptr || stream_ || info.type != video_stream || info.scale == 0 || info.rate == 0 ||
      info.scale > INT_MAX || info.rate > INT_MAX) {
    return nullptr;
  }
  AVStream* stream = avformat_new_stream(context_, nullptr);
  if (stream == nullptr) return nullptr;
  stream->time_base = AVRational{static_cast<int>(info.scale), static_cast<int>(info.rate)};
  stream->avg_frame_rate = stream->r_frame_rate = AVRational{static_cast<int>(info.rate), static_cast<int>(info.scale)};
  stream->codecpar->width = info.frame.right - info.frame.left;
  stream->codecpar->height = info.frame.bottom - info.frame.top;
  stream_ = std::make_unique<avi_stream>(*context_, *stream, info);
  return stream_.get();
}

result avi_file::finish() {
  if (context_ == nullptr) return result::ok;
  const bool trailer = stream_ && stream_->started() && av_write_trailer(context_) >= 0;
  const bool closed = avio_closep(&context_->pb) >= 0;
  stream_.reset();
  avformat_free_context(context_);
  context_ = nullptr;
  return trailer && closed ? result::ok : result::error;
}

}  // namespace vfw
