#include "image/internal/gdiplus_codec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "image/internal/io_error.h"
#include "tests/image/pillow.h"
#include "tests/image/scratch_folder.h"

namespace {

img::image<img::bgra> sample(std::uint32_t width, std::uint32_t height, bool top_down = true) {
  img::image<img::bgra> picture;
  picture.top_down = top_down ? 1 : 0;
  picture.resize(width, height, 4);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x)
      picture.rows[y][x] = {static_cast<std::uint8_t>(x * 40 + 3), static_cast<std::uint8_t>(y * 90 + 7),
                            static_cast<std::uint8_t>(x * y * 17), static_cast<std::uint8_t>(255 - x * 30 - y * 50)};
  return picture;
}

std::string encoded(const img::image<img::bgra>& picture, int encoder, bool alpha) {
  std::ostringstream out;
  img::save_image_to_stream(out, picture, encoder, alpha);
  return out.str();
}

img::image<img::bgra> decoded(const std::string& bytes, bool* has_alpha = nullptr, bool top_down = true) {
  std::istringstream in(bytes);
  img::image<img::bgra> picture;
  picture.top_down = top_down ? 1 : 0;
  img::load_image_from_stream(in, picture, has_alpha);
  return picture;
}

TEST(GdiplusCodec, PngKeepsEveryByteWithAlphaAndColourWithout) {
  const auto picture = sample(3, 2);
  bool has_alpha = false;
  const auto with_alpha = decoded(encoded(picture, img::encoder_png, true), &has_alpha);
  EXPECT_TRUE(has_alpha);
  const auto without = decoded(encoded(picture, img::encoder_png, false), &has_alpha);
  EXPECT_FALSE(has_alpha);
  for (std::uint32_t y = 0; y < 2; ++y) {
    for (std::uint32_t x = 0; x < 3; ++x) {
      EXPECT_EQ(with_alpha.rows[y][x], picture.rows[y][x]);
      img::bgra opaque = picture.rows[y][x];
      opaque.a = 255;
      EXPECT_EQ(without.rows[y][x], opaque);
    }
  }
}

// Every format, written and read again: lossless ones give the colours back, JPEG close ones;
// which formats keep alpha is a property of each.
TEST(GdiplusCodec, EveryFormatRoundTripsWithinItsTolerance) {
  struct {
    int encoder;
    int tolerance;
    bool keeps_alpha;
  } const cases[] = {
      {img::encoder_bmp, 0, false},  {img::encoder_jpeg, 24, false}, {img::encoder_gif, 25, false},
      {img::encoder_tiff, 0, true}, {img::encoder_png, 0, true},
  };
  // A smooth picture, as JPEG is made for.
  img::image<img::bgra> picture(32, 16);
  for (std::uint32_t y = 0; y < 16; ++y)
    for (std::uint32_t x = 0; x < 32; ++x)
      picture.rows[y][x] = {static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 16),
                            static_cast<std::uint8_t>(128), static_cast<std::uint8_t>(x * 4 + y)};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.encoder);
    bool has_alpha = !c.keeps_alpha;
    const auto back = decoded(encoded(picture, c.encoder, true), &has_alpha);
    EXPECT_EQ(has_alpha, c.keeps_alpha);
    ASSERT_EQ(back.width, 32u);
    ASSERT_EQ(back.height, 16u);
    int worst = 0;
    for (std::uint32_t y = 0; y < 16; ++y) {
      for (std::uint32_t x = 0; x < 32; ++x) {
        const img::bgra a = picture.rows[y][x], b = back.rows[y][x];
        worst = std::max({worst, std::abs(a.b - b.b), std::abs(a.g - b.g), std::abs(a.r - b.r)});
        EXPECT_EQ(b.a, c.keeps_alpha ? a.a : 255) << x << "," << y;
      }
    }
    EXPECT_LE(worst, c.tolerance);
  }
}

TEST(GdiplusCodec, RowOrderInMemoryDoesNotChangeTheFile) {
  const auto top_down = sample(5, 3, true);
  const auto bottom_up = sample(5, 3, false);
  for (int encoder : {img::encoder_png, img::encoder_bmp, img::encoder_tiff}) {
    for (bool alpha : {true, false}) EXPECT_EQ(encoded(top_down, encoder, alpha), encoded(bottom_up, encoder, alpha));
  }
  const auto back = decoded(encoded(top_down, img::encoder_png, true), nullptr, false);
  EXPECT_EQ(back.top_down, 0);
  EXPECT_EQ(back.rows[0], reinterpret_cast<img::bgra*>(back.data + 2 * back.stride));
  EXPECT_EQ(back.rows[0][4], top_down.rows[0][4]);
  EXPECT_EQ(back.rows[2][1], top_down.rows[2][1]);
}

// A PNG whose header is whole and whose pixel data stops half-way.
std::string truncated_png() {
  const std::string png = encoded(sample(40, 40), img::encoder_png, true);
  return png.substr(0, png.size() - 12 - (png.size() - 12 - 45) / 2);
}

std::string half_of(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }

TEST(GdiplusCodec, StreamsThatHoldNoImageAreRefused) {
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
    std::string reason;  // the decoder's, on the second line; TIFF's goes on with the place
  } cases[] = {
      {"empty", "", "Gdiplus::Bitmap construction failure", ""},
      {"text", "not an image at all", "Gdiplus::Bitmap construction failure", ""},
      {"PNG cut inside its header", encoded(sample(4, 4), img::encoder_png, true).substr(0, 30),
       "Gdiplus::Bitmap construction failure", "PNG decoder: the data is cut short"},
      {"PNG cut inside its pixels", truncated_png(), "Gdiplus::Bitmap::LockBits failure",
       "PNG decoder: the data is cut short"},
      {"GIF cut inside its pixels", half_of(encoded(sample(40, 40), img::encoder_gif, false)),
       "Gdiplus::Bitmap::LockBits failure", "GIF decoder: Failed to read from given file"},
      {"TIFF cut before its directory", half_of(encoded(sample(40, 40), img::encoder_tiff, false)),
       "Gdiplus::Bitmap construction failure", "TIFF decoder: TIFFReadDirectory: Failed to read directory at offset "},
      {"JPEG cut inside its header", encoded(sample(40, 40), img::encoder_jpeg, false).substr(0, 200),
       "Gdiplus::Bitmap construction failure", "JPEG decoder: Invalid JPEG file structure: missing SOS marker"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    img::image<img::bgra> picture;
    std::istringstream in(c.bytes);
    try {
      img::load_image_from_stream(in, picture);
      ADD_FAILURE() << "no error";
    } catch (const img::io_error& e) {
      EXPECT_EQ(e.message, c.message);
      EXPECT_EQ(e.reason.substr(0, c.reason.size()), c.reason);
      EXPECT_EQ(e.reason.empty(), c.reason.empty());
      EXPECT_EQ(std::string(e.what()), std::string(c.message) + ": " + (e.reason.empty() ? "" : "\n") + e.reason);
    }
  }
}

img::bitmask pattern_mask(std::uint32_t width, std::uint32_t height, std::uint32_t alignment, bool top_down) {
  img::bitmask mask;
  mask.top_down = top_down ? 1 : 0;
  mask.resize(width, height, alignment);
  mask.fill(false);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) mask.set(x, y, (x * 7 + y * 3) % 5 < 2);
  return mask;
}

std::string encoded_mask(const img::bitmask& mask, int encoder = img::encoder_png) {
  std::ostringstream out;
  img::save_mask_to_stream(out, mask, encoder);
  return out.str();
}

img::bitmask decoded_mask(const std::string& bytes) {
  std::istringstream in(bytes);
  img::bitmask mask;
  img::load_mask_from_stream(in, mask);
  return mask;
}

void expect_same_bits(const img::bitmask& a, const img::bitmask& b) {
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  for (std::uint32_t y = 0; y < a.height; ++y)
    for (std::uint32_t x = 0; x < a.width; ++x) ASSERT_EQ(a.get(x, y), b.get(x, y)) << x << "," << y;
}

// Strides that are not the 4-byte DIB row size go through an aligned copy: alignment 1 (stride
// 2 for width 16), and alignment 8 or 16 (whose stride is a multiple of 4 but too wide).
TEST(GdiplusMask, RoundTripsWhateverTheAlignmentAndRowOrder) {
  const struct {
    std::uint32_t width, height, alignment;
    bool top_down;
  } cases[] = {{13, 5, 4, true}, {13, 5, 4, false}, {16, 3, 1, true}, {20, 6, 8, true},
               {20, 6, 8, false}, {70, 4, 16, true}, {1, 1, 4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " alignment " << c.alignment);
    const img::bitmask mask = pattern_mask(c.width, c.height, c.alignment, c.top_down);
    const std::string png = encoded_mask(mask);
    EXPECT_EQ(png, encoded_mask(pattern_mask(c.width, c.height, 4, true)));
    expect_same_bits(decoded_mask(png), mask);
  }
}

TEST(GdiplusMask, SetBitsAreWhitePixels) {
  img::bitmask mask(2, 1, 4);
  mask.fill(false);
  mask.set(1, 0, true);
  const auto picture = decoded(encoded_mask(mask));
  EXPECT_EQ(picture.rows[0][0], (img::bgra{0, 0, 0, 255}));
  EXPECT_EQ(picture.rows[0][1], (img::bgra{255, 255, 255, 255}));
}

TEST(GdiplusMask, PillowsOneBitPngReadsWithWhiteAsSet) {
  testing_support::scratch_folder folder;
  const std::string file = folder.file("mask.png");
  ASSERT_TRUE(testing_support::run_pillow_script(
      "import sys\nfrom PIL import Image\nim = Image.new(\"1\", (11, 3), 0)\n"
      "for x, y in [(0, 0), (10, 0), (5, 1), (3, 2)]: im.putpixel((x, y), 1)\nim.save(sys.argv[1])\n",
      file));
  std::ifstream in(file, std::ios::binary);
  img::bitmask mask;
  img::load_mask_from_stream(in, mask);
  ASSERT_EQ(mask.width, 11u);
  ASSERT_EQ(mask.height, 3u);
  EXPECT_EQ(mask.count(), 4u);
  EXPECT_TRUE(mask.get(0, 0) && mask.get(10, 0) && mask.get(5, 1) && mask.get(3, 2));
}

TEST(GdiplusMask, ColourPicturesTakeTheNearerOfBlackAndWhite) {
  img::image<img::bgra> picture(4, 1);
  picture.rows[0][0] = {200, 200, 200, 255};  // light grey: white
  picture.rows[0][1] = {40, 60, 50, 255};     // dark: black
  picture.rows[0][2] = {255, 255, 255, 0};    // white but transparent: over black, black
  picture.rows[0][3] = {0, 255, 255, 255};    // yellow: nearer white
  const auto mask = decoded_mask(encoded(picture, img::encoder_png, true));
  EXPECT_TRUE(mask.get(0, 0));
  EXPECT_FALSE(mask.get(1, 0));
  EXPECT_FALSE(mask.get(2, 0));
  EXPECT_TRUE(mask.get(3, 0));
}

TEST(GdiplusMask, EmptyStreamIsRefused) {
  std::istringstream in;
  img::bitmask mask;
  EXPECT_THROW(img::load_mask_from_stream(in, mask), img::io_error);
}

TEST(GdiplusEncoders, FoundByExactMimeType) {
  gdiplus::Clsid png, jpeg;
  EXPECT_GE(img::find_image_encoder(L"image/png", png), 0);
  EXPECT_GE(img::find_image_encoder(L"image/jpeg", jpeg), 0);
  EXPECT_NE(png, jpeg);
  gdiplus::Clsid untouched{77};
  EXPECT_EQ(img::find_image_encoder(L"image/PNG", untouched), -1);
  EXPECT_EQ(img::find_image_encoder(L"image/webp", untouched), -1);
  EXPECT_EQ(untouched.value, 77u);
}

}  // namespace
