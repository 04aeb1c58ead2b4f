#include "image/mask_blob.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "core/hex_blob.h"
#include "image/internal/io_error.h"
#include "tests/image/pillow.h"
#include "tests/image/scratch_folder.h"
#include "xml/weave.h"

namespace {

img::bitmask ring(std::uint32_t width, std::uint32_t height) {
  img::bitmask mask(width, height, 4);
  mask.fill(false);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const int dx = int(x) - int(width) / 2, dy = int(y) - int(height) / 2;
      mask.set(x, y, dx * dx + dy * dy < 40 && dx * dx + dy * dy > 9);
    }
  return mask;
}

void expect_same_bits(const img::bitmask& a, const img::bitmask& b) {
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  for (std::uint32_t y = 0; y < a.height; ++y)
    for (std::uint32_t x = 0; x < a.width; ++x) ASSERT_EQ(a.get(x, y), b.get(x, y)) << x << "," << y;
}

TEST(MaskBlob, IsLowerCaseHexOfAPng) {
  const std::string text = xml::encode_mask(ring(19, 14));
  EXPECT_EQ(text.size() % 2, 0u);
  EXPECT_EQ(text.substr(0, 16), "89504e470d0a1a0a");
  for (char c : text) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f')) << c;
}

TEST(MaskBlob, DecodesWhateverTheSpacingAndCaseOfTheDigits) {
  const img::bitmask mask = ring(19, 14);
  const std::string text = xml::encode_mask(mask);
  std::string spaced, upper;
  for (std::size_t i = 0; i < text.size(); ++i) {
    spaced += text[i];
    if (i % 7 == 3) spaced += i % 2 ? " " : "\n\t";
    upper += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
  }
  for (const std::string& variant : {text, spaced, upper}) {
    img::bitmask back;
    xml::decode_mask(back, variant);
    expect_same_bits(back, mask);
  }
  img::bitmask back;
  EXPECT_THROW(xml::decode_mask(back, "00ff00ff"), img::io_error);
}

TEST(MaskBlob, PillowReadsTheBlobWithSetBitsWhite) {
  const img::bitmask mask = ring(19, 14);
  testing_support::scratch_folder folder;
  const std::string file = folder.file("mask.png");
  std::ofstream(file, std::ios::binary) << xml::decode_hex(xml::encode_mask(mask));
  const auto picture = testing_support::pillow_decode(file);
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->width, 19u);
  ASSERT_EQ(picture->height, 14u);
  for (std::uint32_t y = 0; y < 14; ++y)
    for (std::uint32_t x = 0; x < 19; ++x)
      EXPECT_EQ(picture->at(x, y), mask.get(x, y) ? (img::bgra{255, 255, 255, 255}) : (img::bgra{0, 0, 0, 255}));
}

TEST(MaskBlob, ArchiveRoundTripAndEmptyMasks) {
  const img::bitmask mask = ring(19, 14);
  xml::weave doc;
  doc.create("Segment");
  {
    img::bitmask saved;
    saved.assign(mask);
    xml::archive saving(doc.root(), false);
    xml::serialize_mask(saving, saved);
  }
  std::string encoded;
  ASSERT_TRUE(doc.root().get_attribute("encoded", encoded));
  EXPECT_EQ(encoded, xml::encode_mask(mask));

  img::bitmask loaded;
  xml::archive loading(doc.root(), true);
  xml::serialize_mask(loading, loaded);
  expect_same_bits(loaded, mask);

  // An empty or missing attribute leaves an empty mask, whatever it held.
  for (const char* text : {"<Segment/>", "<Segment encoded=''/>"}) {
    xml::weave empty_doc;
    empty_doc.parse(text);
    xml::archive ar(empty_doc.root(), true);
    img::bitmask held = ring(5, 5);
    xml::serialize_mask(ar, held);
    EXPECT_EQ(held.width, 0u);
    EXPECT_EQ(held.data, nullptr);
    EXPECT_EQ(held.alignment, 4u);
  }

  // Nothing to write for a mask without pixels, even through a null node; a real mask there fails.
  img::bitmask nothing;
  xml::archive null_saving(xml::node(), false);
  EXPECT_NO_THROW(xml::serialize_mask(null_saving, nothing));
  img::bitmask something = ring(5, 5);
  EXPECT_THROW(xml::serialize_mask(null_saving, something), xml::attribute_not_found);
}

}  // namespace
