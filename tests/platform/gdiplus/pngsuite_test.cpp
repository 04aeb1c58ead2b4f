// Every PngSuite file against its decoded pixels; the corrupt ones refused without a crash.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gdiplus/gdiplus.h"
#include "tests/shared_testdata.h"

namespace {

namespace fs = std::filesystem;
const fs::path suite = fs::path(TW_SHARED_TESTDATA) / "png";

std::vector<unsigned char> file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The JSON array of numbers, red, green, blue, alpha per pixel.
std::vector<unsigned> json_numbers(const fs::path& path) {
  std::ifstream in(path);
  std::vector<unsigned> numbers;
  std::string token;
  for (char c; in.get(c);) {
    if (c >= '0' && c <= '9') {
      token += c;
    } else if (!token.empty()) {
      numbers.push_back(static_cast<unsigned>(std::stoul(token)));
      token.clear();
    }
  }
  return numbers;
}

struct Decoded {
  gdiplus::Status created = gdiplus::Status::GenericError;
  gdiplus::Status locked = gdiplus::Status::GenericError;
  std::uint32_t width = 0, height = 0;
  gdiplus::PixelFormat format = gdiplus::PixelFormat::Undefined;
  std::vector<unsigned char> bgra;
};

Decoded decode(const std::vector<unsigned char>& bytes) {
  Decoded d;
  gdiplus::Bitmap* bitmap = nullptr;
  d.created = gdiplus::create_bitmap_from_memory(bytes.data(), bytes.size(), &bitmap);
  if (d.created != gdiplus::Status::Ok) return d;
  gdiplus::get_image_width(bitmap, &d.width);
  gdiplus::get_image_height(bitmap, &d.height);
  gdiplus::get_image_pixel_format(bitmap, &d.format);
  d.bgra.resize(std::size_t{d.width} * d.height * 4);
  const gdiplus::Rect rect{0, 0, static_cast<std::int32_t>(d.width), static_cast<std::int32_t>(d.height)};
  gdiplus::BitmapData data{d.width, d.height, static_cast<std::int32_t>(d.width * 4),
                           gdiplus::PixelFormat::Format32bppARGB, d.bgra.data()};
  d.locked = gdiplus::bitmap_lock_bits(bitmap, &rect, gdiplus::ImageLockModeRead | gdiplus::ImageLockModeUserInputBuf,
                                       gdiplus::PixelFormat::Format32bppARGB, &data);
  if (d.locked == gdiplus::Status::Ok) gdiplus::bitmap_unlock_bits(bitmap, &data);
  gdiplus::dispose_image(bitmap);
  return d;
}

std::vector<std::string> suite_files(bool corrupt) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(suite / "png")) {
    const std::string name = entry.path().stem().string();
    if (entry.path().extension() == ".png" && (name[0] == 'x') == corrupt) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PngSuite, EveryValidFileDecodesToItsPixels) {
  TW_NEEDS_SHARED_TESTDATA();
  const auto names = suite_files(false);
  ASSERT_GT(names.size(), 100u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto bytes = file_bytes(suite / "png" / (name + ".png"));
    const Decoded d = decode(bytes);
    ASSERT_EQ(d.created, gdiplus::Status::Ok);
    ASSERT_EQ(d.locked, gdiplus::Status::Ok);
    // 16-bit files are compared with their 8-bit forms, which the reference rounds one way or
    // the other; they may differ by one.
    fs::path json = suite / "json" / (name + "_to8.json");
    if (!fs::exists(json)) json = suite / "json" / (name + ".json");
    std::vector<unsigned> expected = json_numbers(json);
    const unsigned depth = bytes[24], colour_type = bytes[25];
    if (depth == 16 && json.stem().string().find("_to8") == std::string::npos)
      for (unsigned& v : expected) v >>= 8;
    ASSERT_EQ(expected.size(), d.bgra.size());
    const int tolerance = depth == 16 ? 1 : 0;
    int wrong = 0;
    for (std::size_t i = 0; i < d.bgra.size() && wrong < 3; i += 4) {
      const unsigned got[4] = {d.bgra[i + 2], d.bgra[i + 1], d.bgra[i], d.bgra[i + 3]};
      for (int c = 0; c < 4; ++c) {
        if (std::abs(int(got[c]) - int(expected[i + c])) > tolerance) {
          ADD_FAILURE() << "pixel " << i / 4 << " channel " << c << ": " << got[c] << " != " << expected[i + c];
          ++wrong;
        }
      }
    }
    const bool alpha = (colour_type == 4 || colour_type == 6) && depth == 8;
    EXPECT_EQ(d.format == gdiplus::PixelFormat::Format32bppARGB, alpha);
  }
}

TEST(PngSuite, CorruptFilesAreRefused) {
  TW_NEEDS_SHARED_TESTDATA();
  const auto names = suite_files(true);
  ASSERT_GT(names.size(), 10u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const Decoded d = decode(file_bytes(suite / "png" / (name + ".png")));
    EXPECT_TRUE(d.created != gdiplus::Status::Ok || d.locked != gdiplus::Status::Ok);
  }
}

}  // namespace
