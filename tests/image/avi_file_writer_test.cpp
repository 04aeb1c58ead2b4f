#include "image/avi_file_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "image/internal/avi_exception.h"
#include "image/avi_writer.h"
#include "image/field_writer.h"
#include "tests/image/ffmpeg_tools.h"
#include "tests/image/scratch_folder.h"
#include "tests/image/scripted_compressor.h"

namespace {

using img::bgra;
using testing_support::scratch_folder;

// A smooth picture that changes with k (lossy compressors keep it recognisable), with an
// alpha that differs from pixel to pixel.
img::image<bgra> picture(std::uint32_t width, std::uint32_t height, int k) {
  img::image<bgra> frame(width, height);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      frame.rows[y][x] = bgra{static_cast<std::uint8_t>(x * 3 + k * 20), static_cast<std::uint8_t>(y * 4 + 10),
                              static_cast<std::uint8_t>(200 - x - y), static_cast<std::uint8_t>(x * 7 + y * 13 + k)};
    }
  }
  return frame;
}

// Mean absolute difference of blue, green and red.
double mean_error(const img::image<bgra>& ours, const testing_support::decoded_picture& theirs) {
  double sum = 0;
  for (std::uint32_t y = 0; y < ours.height; ++y) {
    for (std::uint32_t x = 0; x < ours.width; ++x) {
      const bgra a = ours.rows[y][x], b = theirs.at(x, y);
      sum += std::abs(a.b - b.b) + std::abs(a.g - b.g) + std::abs(a.r - b.r);
    }
  }
  return sum / (3.0 * ours.width * ours.height);
}

const VideoCodecInfo* find(const std::vector<VideoCodecInfo>& list, const std::string& code) {
  for (const VideoCodecInfo& c : list) {
    if (code == c.code) return &c;
  }
  return nullptr;
}

std::vector<VideoCodecInfo> installed() {
  std::vector<VideoCodecInfo> list;
  enumerate_video_codecs(list, 720, 576);
  return list;
}

std::string contents(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct expected_codec {
  const char* code;
  const char* codec_name;
  bool quality, temporal, lossless;
  int depth_with_alpha, depth_without;  // the stream's bits per pixel when alpha is asked for or not
  const char* tag_32;
  const char* tag_24;
  const char* pix_fmt_32;
  const char* pix_fmt_24;
};

const expected_codec expected_codecs[] = {
    {"DIB ", "rawvideo", false, false, true, 32, 24, "[0][0][0][0]", "[0][0][0][0]", "bgra", "bgr24"},
    {"MJPG", "mjpeg", true, false, false, 24, 24, "", "MJPG", "", "yuvj420p"},
    {"FFV1", "ffv1", false, false, true, 32, 24, "FFV1", "FFV1", "bgra", "bgr0"},
    {"HFYU", "huffyuv", false, false, true, 32, 24, "HFYU", "HFYU", "bgra", "bgr0"},
    {"ULRG", "utvideo", false, false, true, 24, 24, "", "ULRG", "", "gbrp"},
    {"ULRA", "utvideo", false, false, true, 32, 32, "ULRA", "", "gbrap", ""},
    {"FMP4", "mpeg4", true, true, false, 24, 24, "", "FMP4", "", "yuv420p"},
    {"H264", "h264", false, true, false, 24, 24, "", "H264", "", "yuv420p"},
};

TEST(EnumerateVideoCodecs, ListsTheInstalledCompressorsWithWhatTheyAccept) {
  const std::vector<VideoCodecInfo> list = installed();
  for (const expected_codec& e : expected_codecs) {
    SCOPED_TRACE(e.code);
    const VideoCodecInfo* c = find(list, e.code);
    if (c == nullptr && std::string(e.code) == "H264") continue;  // only where FFmpeg is built with x264
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->accepts_32, e.depth_with_alpha == 32);
    EXPECT_EQ(c->accepts_24, e.depth_without == 24);
    EXPECT_EQ(c->quality, e.quality);
    EXPECT_EQ(c->temporal, e.temporal);
    EXPECT_FALSE(c->crunch);
    EXPECT_EQ(c->configurable, std::string(e.code) != "DIB ");
    EXPECT_FALSE(c->name.empty());
    EXPECT_FALSE(c->description.empty());
  }
}

TEST(EnumerateVideoCodecs, AppendsAndLeavesOutCompressorsThatRefuseTheSize) {
  std::vector<VideoCodecInfo> list(1);
  enumerate_video_codecs(list, 721, 577);  // odd sizes: 4:2:0 encoders refuse them
  EXPECT_EQ(list.front().name, "");
  EXPECT_NE(find(list, "FFV1"), nullptr);
  EXPECT_EQ(find(list, "H264"), nullptr);
}

// Every compressor, with and without alpha: ffprobe reads the codec, the size, the frame count
// and the rate; lossless files give back the input pixels, alpha included where it is kept.
TEST(AviFileWriter, EveryCompressorWritesAFileThatFfmpegReadsBack) {
  const std::vector<VideoCodecInfo> list = installed();
  scratch_folder folder;
  for (const expected_codec& e : expected_codecs) {
    const VideoCodecInfo* codec = find(list, e.code);
    if (codec == nullptr) continue;
    VideoCompressor compressor;
    compressor.Open(*codec);
    for (const std::uint8_t alpha : {1, 0}) {
      SCOPED_TRACE(std::string(e.code) + (alpha ? " with alpha" : " without alpha"));
      const int depth = alpha ? e.depth_with_alpha : e.depth_without;
      const std::string file = folder.file(std::string(e.codec_name) + std::to_string(alpha) + ".avi");
      std::vector<img::image<bgra>> frames;
      for (int k = 0; k < 3; ++k) frames.push_back(picture(64, 48, k));
      {
        AviFileWriter writer(compressor, file, {64, 48, 30, alpha});
        EXPECT_EQ(writer.format().alpha, depth == 32);
        for (const auto& frame : frames) writer.WriteFrame(frame);
        writer.Finish();
      }
      const auto probe = testing_support::probe_video(file);
      ASSERT_TRUE(probe);
      EXPECT_EQ(probe->codec_name, e.codec_name);
      EXPECT_EQ(probe->codec_tag, depth == 32 ? e.tag_32 : e.tag_24);
      EXPECT_EQ(probe->pix_fmt, depth == 32 ? e.pix_fmt_32 : e.pix_fmt_24);
      EXPECT_EQ(probe->width, 64u);
      EXPECT_EQ(probe->height, 48u);
      EXPECT_EQ(probe->frames, 3);
      EXPECT_EQ(probe->frame_rate, "30/1");
      const auto decoded = testing_support::decode_frames(file);
      ASSERT_TRUE(decoded);
      ASSERT_EQ(decoded->size(), 3u);
      for (std::size_t i = 0; i < frames.size(); ++i) {
        if (e.lossless) {
          EXPECT_EQ(testing_support::compare_pictures(frames[i], (*decoded)[i], depth == 32), "") << "frame " << i;
        } else {
          EXPECT_LT(mean_error(frames[i], (*decoded)[i]), 4.0) << "frame " << i;
        }
      }
    }
  }
}

TEST(AviFileWriter, UncompressedRowsOfOddWidthArePaddedAsReadersExpect) {
  const std::vector<VideoCodecInfo> list = installed();
  VideoCompressor compressor;
  compressor.Open(*find(list, "DIB "));
  scratch_folder folder;
  for (const std::uint8_t alpha : {1, 0}) {
    SCOPED_TRACE(alpha ? "32 bits" : "24 bits");
    const std::string file = folder.file("narrow.avi");
    const img::image<bgra> frame = picture(3, 2, 1);
    {
      AviFileWriter writer(compressor, file, {3, 2, 25, alpha});
      EXPECT_EQ(writer.row_size(), 12u);
      writer.WriteFrame(frame);
      writer.Finish();
    }
    const auto decoded = testing_support::decode_frames(file);
    ASSERT_TRUE(decoded && decoded->size() == 1);
    EXPECT_EQ(testing_support::compare_pictures(frame, decoded->front(), alpha), "");
  }
}

struct scripted_writer_test : ::testing::Test {
  testing_support::scripted_installation installed_test_compressor;
  std::vector<VideoCodecInfo> list = installed();
  VideoCompressor compressor;
  scratch_folder folder;
  std::string file = folder.file("out.avi");

  void open_scripted() { compressor.Open(*find(list, "TEST")); }
  std::vector<testing_support::scripted_frame>& seen() { return installed_test_compressor.script->frames; }
};

// The bytes of a frame as a bottom-up stream of `depth` bits per pixel takes it.
std::vector<std::uint8_t> stored(const img::image<bgra>& frame, int depth) {
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t y = frame.height; y-- > 0;) {
    const std::size_t start = bytes.size();
    for (std::uint32_t x = 0; x < frame.width; ++x) {
      const bgra p = frame.rows[y][x];
      bytes.insert(bytes.end(), {p.b, p.g, p.r});
      if (depth == 32) bytes.push_back(p.a);
    }
    while ((bytes.size() - start) % 4 != 0) bytes.push_back(0);
  }
  return bytes;
}

TEST_F(scripted_writer_test, TemporalCompressorGetsExactlyThePreviousFrame) {
  installed_test_compressor.script->temporal = true;
  list = installed();
  open_scripted();
  for (const std::uint8_t alpha : {1, 0}) {
    SCOPED_TRACE(alpha ? "32 bits" : "24 bits");
    seen().clear();
    const int depth = alpha ? 32 : 24;
    std::vector<img::image<bgra>> frames;
    for (int k = 0; k < 3; ++k) frames.push_back(picture(5, 3, k));
    {
      AviFileWriter writer(compressor, file, {5, 3, 25, alpha});
      for (const auto& frame : frames) writer.WriteFrame(frame);
    }
    ASSERT_EQ(seen().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(seen()[i].frame_number, static_cast<int>(i));
      EXPECT_EQ(seen()[i].input, stored(frames[i], depth));
      if (i == 0) {
        EXPECT_FALSE(seen()[i].previous);
      } else {
        ASSERT_TRUE(seen()[i].previous);
        EXPECT_EQ(*seen()[i].previous, stored(frames[i - 1], depth));
      }
    }
  }
}

// Frames are compressed at the compressor's own default quality, not at the lowest level.
TEST_F(scripted_writer_test, FramesAreCompressedAtTheDefaultQuality) {
  open_scripted();
  {
    AviFileWriter writer(compressor, file, {4, 4, 25, 1});
    writer.WriteFrame(picture(4, 4, 0));
  }
  ASSERT_EQ(seen().size(), 1u);
  EXPECT_EQ(seen()[0].quality, vfw::default_quality);
}

// An aligned frame of a non-temporal 32-bit stream is compressed where it is when the compressor
// takes its row order (a top-down frame with a header of negative height); any other is copied
// bottom-up.
TEST_F(scripted_writer_test, AFrameIsCompressedInPlaceWhenTheCompressorTakesItsRows) {
  img::image<bgra> bottom_up;
  bottom_up.top_down = 0;
  bottom_up.assign(picture(5, 3, 0));
  const img::image<bgra> top_down = picture(5, 3, 1);
  img::image<bgra> unaligned(5, 3, 8);
  unaligned.top_down = 0;
  unaligned.build_rows();
  unaligned.assign(picture(5, 3, 2));
  unaligned.resize(5, 3, 8);
  for (const bool accepts_top_down : {false, true}) {
    SCOPED_TRACE(accepts_top_down ? "takes top-down rows" : "takes bottom-up rows only");
    installed_test_compressor.script->accepts_top_down = accepts_top_down;
    list = installed();
    open_scripted();
    seen().clear();
    {
      AviFileWriter writer(compressor, file, {5, 3, 25, 1});
      const img::image<bgra>* const frames[] = {&bottom_up, &top_down, &unaligned};
      for (const img::image<bgra>* frame : frames) writer.WriteFrame(*frame);
    }
    ASSERT_EQ(seen().size(), 3u);
    EXPECT_EQ(seen()[0].input_data, bottom_up.data);
    EXPECT_EQ(seen()[0].height, 3);
    EXPECT_EQ(seen()[1].input_data == top_down.data, accepts_top_down);
    EXPECT_EQ(seen()[1].height, accepts_top_down ? -3 : 3);
    if (!accepts_top_down) {
      EXPECT_EQ(seen()[1].input, stored(top_down, 32));
    }
    EXPECT_NE(seen()[2].input_data, unaligned.data);
    EXPECT_EQ(seen()[2].input, stored(unaligned, 32));
  }
}

TEST_F(scripted_writer_test, AlphaFollowsWhatTheCompressorAccepts) {
  struct adjustment {
    bool accepts_32, accepts_24;
    std::uint8_t asked, stream;
  };
  const adjustment cases[] = {
      {true, true, 1, 1}, {true, true, 0, 0}, {false, true, 1, 0}, {true, false, 0, 1},
  };
  for (const adjustment& c : cases) {
    SCOPED_TRACE(::testing::Message() << "accepts 32 " << c.accepts_32 << ", 24 " << c.accepts_24 << ", alpha "
                                      << int{c.asked});
    installed_test_compressor.script->accepts_32 = c.accepts_32;
    installed_test_compressor.script->accepts_24 = c.accepts_24;
    list = installed();
    open_scripted();
    seen().clear();
    const img::image<bgra> frame = picture(3, 2, 0);
    {
      AviFileWriter writer(compressor, file, {3, 2, 25, c.asked});
      EXPECT_EQ(writer.format().alpha, c.stream);
      writer.WriteFrame(frame);
    }
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].input, stored(frame, c.stream ? 32 : 24));
  }
}

TEST_F(scripted_writer_test, TwoWritersAliveStartAndEndTheFileLibraryOnce) {
  open_scripted();
  const vfw::file_library_counts before = vfw::file_library_calls();
  auto first = std::make_unique<AviFileWriter>(compressor, folder.file("a.avi"), AviFrameFormat{2, 2, 25, 1});
  auto second = std::make_unique<AviFileWriter>(compressor, folder.file("b.avi"), AviFrameFormat{2, 2, 25, 1});
  EXPECT_EQ(vfw::file_library_calls().inits, before.inits + 1);
  first.reset();
  EXPECT_EQ(vfw::file_library_calls().exits, before.exits);
  second.reset();
  EXPECT_EQ(vfw::file_library_calls().inits, before.inits + 1);
  EXPECT_EQ(vfw::file_library_calls().exits, before.exits + 1);
}

// A frame that fails to compress raises; the file still ends readable with every other frame.
TEST_F(scripted_writer_test, AFailedFrameLeavesAFinishedFileWithTheOtherFrames) {
  installed_test_compressor.script->fail_at = 2;
  open_scripted();
  std::vector<img::image<bgra>> frames;
  for (int k = 0; k < 4; ++k) frames.push_back(picture(4, 2, k));
  {
    AviFileWriter writer(compressor, file, {4, 2, 25, 1});
    writer.WriteFrame(frames[0]);
    writer.WriteFrame(frames[1]);
    try {
      writer.WriteFrame(frames[2]);
      ADD_FAILURE() << "no exception";
    } catch (const img::avi::exception& e) {
      EXPECT_STREQ(e.what(), "video compression error");
    }
    writer.WriteFrame(frames[3]);
    writer.Finish();
  }
  const auto decoded = testing_support::decode_frames(file);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->size(), 3u);
  EXPECT_EQ(testing_support::compare_pictures(frames[0], (*decoded)[0], true), "");
  EXPECT_EQ(testing_support::compare_pictures(frames[1], (*decoded)[1], true), "");
  EXPECT_EQ(testing_support::compare_pictures(frames[3], (*decoded)[2], true), "");
}

TEST_F(scripted_writer_test, FailedConstructionRaisesItsTextAndKeepsAnExistingFile) {
  struct failure {
    const char* name;
    AviFrameFormat format;
    std::uint32_t compression;
    vfw::result begin_answer;
    bool missing_folder;
    const char* text;  // the first line; a missing folder's second names the file and the reason
  };
  const failure cases[] = {
      {"rate 0", {4, 4, 0, 1}, vfw::uncompressed, vfw::result::ok, false, "AVI frame rate must be above 0"},
      {"folder missing", {4, 4, 25, 1}, vfw::uncompressed, vfw::result::ok, true, "AVI file open error"},
      {"format no AVI codec names", {4, 4, 25, 1}, vfw::fourcc("ZZZZ"), vfw::result::ok, false,
       "AVI stream set format error"},
      {"compressor refuses to begin", {4, 4, 25, 1}, vfw::uncompressed, vfw::result::bad_format, false,
       "video compression begin error"},
  };
  open_scripted();
  for (const failure& c : cases) {
    SCOPED_TRACE(c.name);
    installed_test_compressor.script->compression = c.compression;
    installed_test_compressor.script->begin_answer = c.begin_answer;
    const std::string target = c.missing_folder ? folder.file("missing/out.avi") : file;
    std::ofstream(file) << "old content";
    try {
      AviFileWriter writer(compressor, target, c.format);
      ADD_FAILURE() << "no exception";
    } catch (const img::avi::exception& e) {
      const std::string details = c.missing_folder ? "\n" + target + ": No such file or directory" : "";
      EXPECT_EQ(e.what(), c.text + details);
    }
    EXPECT_EQ(contents(file), "old content");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
  }
}

// The older file is replaced only by Finish. A writer deleted before it, as when rendering
// stops at an exception, was abandoned: what it wrote goes, and no temporary is left.
TEST_F(scripted_writer_test, AnExistingFileIsReplacedOnlyWhenTheNewOneIsFinished) {
  open_scripted();
  for (const bool finish : {false, true}) {
    SCOPED_TRACE(finish ? "finished" : "deleted unfinished");
    std::ofstream(file) << "old content";
    {
      AviFileWriter writer(compressor, file, {2, 2, 25, 1});
      writer.WriteFrame(picture(2, 2, 0));
      EXPECT_EQ(contents(file), "old content");
      if (finish) writer.Finish();
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    if (!finish) {
      EXPECT_EQ(contents(file), "old content");
      continue;
    }
    const auto probe = testing_support::probe_video(file);
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->frames, 1);
  }
}

TEST_F(scripted_writer_test, NothingIsWrittenAfterFinish) {
  open_scripted();
  AviFileWriter writer(compressor, file, {2, 2, 25, 1});
  writer.Finish();
  EXPECT_THROW(writer.WriteFrame(picture(2, 2, 0)), img::avi::exception);
  EXPECT_TRUE(seen().empty());
}

TEST_F(scripted_writer_test, AFrameOfAnotherSizeIsRefused) {
  open_scripted();
  AviFileWriter writer(compressor, file, {4, 4, 25, 1});
  EXPECT_THROW(writer.WriteFrame(picture(4, 3, 0)), img::avi::exception);
  EXPECT_TRUE(seen().empty());
}

TEST_F(scripted_writer_test, FinishingAFieldWriterOverAnAviWriterFinishesTheFile) {
  open_scripted();
  auto chain = std::make_unique<FieldWriter>(
      std::make_unique<AviWriter>(compressor, file, AviFrameFormat{4, 4, 25, 1}), true);
  for (int k = 0; k < 5; ++k) chain->Write(picture(4, 4, k));
  chain->Finish();
  chain.reset();
  const auto probe = testing_support::probe_video(file);
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->frames, 2);
  EXPECT_EQ(seen().size(), 2u);
}

TEST(VideoCompressor, OpeningAnUninstalledCompressorRaises) {
  VideoCodecInfo missing;
  std::memcpy(missing.code, "NONE", 5);
  VideoCompressor compressor;
  try {
    compressor.Open(missing);
    ADD_FAILURE() << "no exception";
  } catch (const img::avi::exception& e) {
    EXPECT_STREQ(e.what(), "error opening video compressor");
  }
  EXPECT_EQ(compressor.codec(), nullptr);
}

TEST(VideoCompressor, StateTravelsBetweenCompressorsAndIsEmptyWithoutSettings) {
  const std::vector<VideoCodecInfo> list = installed();
  VideoCompressor dib, first, second;
  dib.Open(*find(list, "DIB "));
  std::vector<std::uint8_t> state{1, 2, 3};
  dib.GetState(state);
  EXPECT_TRUE(state.empty());

  first.Open(*find(list, "HFYU"));
  second.Open(*find(list, "HFYU"));
  const std::string plane = "pred=plane\n";
  ASSERT_EQ(first.SetState({plane.begin(), plane.end()}), vfw::result::ok);
  first.GetState(state);
  EXPECT_EQ(std::string(state.begin(), state.end()), plane);
  EXPECT_EQ(second.SetState(state), vfw::result::ok);
  std::vector<std::uint8_t> copied;
  second.GetState(copied);
  EXPECT_EQ(copied, state);
}

}  // namespace
