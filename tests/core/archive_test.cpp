#include "core/archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "xml/weave.h"

namespace {

struct Size {
  unsigned int sx = 0;
  unsigned int sy = 0;
};

std::string text_of(xml::weave& doc) {
  std::ostringstream out;
  doc.write(out);
  return out.str();
}

types::basic_affine<double> load_affine(const std::string& text) {
  xml::weave doc;
  doc.parse(text);
  xml::archive ar(doc.root(), true);
  types::basic_affine<double> transform{5, 5, 5, 5, 5, 5};
  xml::serialize_child(ar, "T", transform);
  return transform;
}

std::string saved_affine(types::basic_affine<double> transform) {
  xml::weave doc;
  doc.create("r");
  xml::archive ar(doc.root(), false);
  xml::serialize_child(ar, "T", transform);
  return text_of(doc);
}

TEST(Archive, TransformsKeepOnlyMembersAwayFromTheIdentity) {
  EXPECT_EQ(saved_affine({}), "<r>\n <T/>\n</r>\n");
  EXPECT_EQ(saved_affine({10, 0, 1, 0, 0, 1}), "<r>\n <T x=\"10\"/>\n</r>\n");
  EXPECT_EQ(saved_affine({0, 0, 1, std::nan(""), 0, 1}), "<r>\n <T/>\n</r>\n");
  EXPECT_EQ(saved_affine({0, 0, 1.23456789, 0, 0, 1}), "<r>\n <T xx=\"1.23457\"/>\n</r>\n");
}

TEST(Archive, MissingTransformMembersAndElementsLoadAsTheIdentity) {
  EXPECT_EQ(load_affine("<r><T/></r>"), types::basic_affine<double>{});
  EXPECT_EQ(load_affine("<r/>"), types::basic_affine<double>{});
  EXPECT_EQ(load_affine("<r><T x='10' yy='1.23457'/></r>"), (types::basic_affine<double>{10, 0, 1, 0, 0, 1.23457}));
  EXPECT_THROW(load_affine("<r><T/><T/></r>"), xml::ambiguous);
}

TEST(Archive, TheArchiveReturnsToItsElementAfterAChild) {
  xml::weave doc;
  doc.create("r");
  xml::archive ar(doc.root(), false);
  types::basic_affine<double> transform{1, 2, 1, 0, 0, 1};
  xml::serialize_child(ar, "A", transform);
  xml::serialize_child(ar, "B", transform);
  EXPECT_EQ(text_of(doc), "<r>\n <A x=\"1\" y=\"2\"/>\n <B x=\"1\" y=\"2\"/>\n</r>\n");
}

TEST(Archive, SizesWriteOnlyNonZeroMembers) {
  const struct {
    Size size;
    const char* text;
  } cases[] = {{{0, 0}, "<r/>\n"}, {{640, 0}, "<r sx=\"640\"/>\n"}, {{640, 480}, "<r sx=\"640\" sy=\"480\"/>\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    xml::weave doc;
    doc.create("r");
    xml::archive saving(doc.root(), false);
    Size size = c.size;
    xml::serialize_size(saving, size);
    EXPECT_EQ(text_of(doc), c.text);
    xml::archive loading(doc.root(), true);
    Size back{7, 7};
    xml::serialize_size(loading, back);
    EXPECT_EQ(back.sx, c.size.sx);
    EXPECT_EQ(back.sy, c.size.sy);
  }
}

TEST(Archive, StringBindingsSkipTheirDefault) {
  const std::string name = "label", fallback = "none";
  xml::weave doc;
  doc.create("r");
  std::string value = "none";
  xml::archive saving(doc.root(), false);
  xml::string_binding{&name, &value, &fallback}.serialize(saving);
  EXPECT_EQ(text_of(doc), "<r/>\n");
  value = "kept";
  xml::string_binding{&name, &value, &fallback}.serialize(saving);
  EXPECT_EQ(text_of(doc), "<r label=\"kept\"/>\n");

  xml::archive loading(doc.root(), true);
  value.clear();
  xml::string_binding{&name, &value, &fallback}.serialize(loading);
  EXPECT_EQ(value, "kept");
  xml::archive null_loading(xml::node(), true);
  xml::string_binding{&name, &value, &fallback}.serialize(null_loading);
  EXPECT_EQ(value, "none");
  xml::archive null_saving(xml::node(), false);
  value = "other";
  const xml::string_binding binding{&name, &value, &fallback};
  EXPECT_THROW(binding.serialize(null_saving), xml::attribute_not_found);
}

}  // namespace
