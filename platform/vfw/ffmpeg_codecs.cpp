#include "platform/vfw/internal/ffmpeg_codecs.h"

#include "platform/vfw/compressor.h"

namespace vfw {

std::span<const ffmpeg_codec> ffmpeg_codecs() {
  static const std::vector<ffmpeg_codec> codecs = {
      {fourcc("MJPG"), "mjpeg", "MJPEG", "Motion JPEG", supports_quality, AV_PIX_FMT_NONE,
       AV_PIX_FMT_YUVJ420P, 0, fourcc("MJPG"), {{quality_setting, "9000"}}, {}},
      {fourcc("FFV1"), "ffv1", "FFV1", "FFV1 lossless", 0, AV_PIX_FMT_BGRA, AV_PIX_FMT_0RGB32,
       fourcc("FFV1"), fourcc("FFV1"), {{"context", ""}, {"slicecrc", ""}, {"g", ""}}, {}},
      {fourcc("HFYU"), "huffyuv", "HuffYUV", "HuffYUV lossless", 0, AV_PIX_FMT_BGRA,
       AV_PIX_FMT_RGB24, fourcc("HFYU"), fourcc("HFYU"), {{"pred", ""}}, {}},
      {fourcc("ULRG"), "utvideo", "Ut Video RGB", "Ut Video lossless RGB", 0, AV_PIX_FMT_NONE,
       AV_PIX_FMT_GBRP, 0, fourcc("ULRG"), {{"pred", ""}}, {}},
      {fourcc("ULRA"), "utvideo", "Ut Video RGBA", "Ut Video lossless RGB with alpha", 0,
       AV_PIX_FMT_GBRAP, AV_PIX_FMT_NONE, fourcc("ULRA"), 0, {{"pred", ""}}, {}},
      {fourcc("FMP4"), "mpeg4", "MPEG-4", "MPEG-4 Part 2", supports_quality | supports_temporal,
       AV_PIX_FMT_NONE, AV_PIX_FMT_YUV420P, 0, fourcc("FMP4"), {{quality_setting, "9000"}, {"g", "250"}},
       {{"bf", "0"}}},
      {fourcc("H264"), "libx264", "H.264", "H.264 (x264)", supports_temporal, AV_PIX_FMT_NONE,
       AV_PIX_FMT_YUV420P, 0, fourcc("H264"), {{"preset", "medium"}, {"crf", "23"}, {"g", ""}},
       {{"tune", "zerolatency"}}},
  };
  return codecs;
}

}  // namespace vfw
