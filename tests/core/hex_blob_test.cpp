#include "core/hex_blob.h"

#include <gtest/gtest.h>

#include "xml/weave.h"

namespace {

const std::string all_bytes = [] {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}();

TEST(HexBlob, EveryByteRoundTripsAsTwoLowerCaseDigits) {
  const std::string text = xml::encode_hex(all_bytes);
  EXPECT_EQ(text.size(), 512u);
  EXPECT_EQ(text.substr(0, 8), "00010203");
  EXPECT_EQ(text.substr(504), "fcfdfeff");
  EXPECT_EQ(xml::decode_hex(text), all_bytes);
}

TEST(HexBlob, DecodingIgnoresWhiteSpaceAndCaseAndToleratesJunk) {
  const struct {
    const char* text;
    std::string bytes;
  } cases[] = {
      {"89504E47", "\x89PNG"},
      {" 8 9\n50\t4e\r\n47 ", "\x89PNG"},
      {"0a0", "\n"},              // a single character left at the end is dropped
      {"", ""},
      {"zz1z", std::string("\0\1", 2)},  // a pair reads up to its first non-digit
      {"gg", std::string(1, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(xml::decode_hex(c.text), c.bytes);
  }
}

TEST(HexBlob, EncodedAttributeIsLeftOutForNoBytes) {
  xml::weave doc;
  doc.create("r");
  std::string bytes;
  xml::archive saving(doc.root(), false);
  xml::serialize_encoded(saving, bytes);
  std::string text;
  EXPECT_FALSE(doc.root().get_attribute("encoded", text));
  bytes = "\x01\xab";
  xml::serialize_encoded(saving, bytes);
  ASSERT_TRUE(doc.root().get_attribute("encoded", text));
  EXPECT_EQ(text, "01ab");

  std::string back = "old";
  xml::archive loading(doc.root(), true);
  xml::serialize_encoded(loading, back);
  EXPECT_EQ(back, "\x01\xab");
  xml::archive missing(xml::node(), true);
  xml::serialize_encoded(missing, back);
  EXPECT_EQ(back, "");
  xml::archive null_saving(xml::node(), false);
  EXPECT_THROW(xml::serialize_encoded(null_saving, bytes), xml::attribute_not_found);
}

}  // namespace
