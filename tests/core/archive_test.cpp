#include "core/archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <memory>
#include <stdexcept>
#include <vector>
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

using Affine = types::basic_affine<double>;

TEST(Archive, ChildWithADefaultIsLeftOutAndReadBackAsTheDefault) {
  const Affine fallback{1, 1, 1, 0, 0, 1};
  xml::weave doc;
  doc.create("r");
  xml::archive saving(doc.root(), false);
  Affine same = fallback, other{2, 0, 1, 0, 0, 1};
  xml::serialize_child_or(saving, "A", same, fallback);
  xml::serialize_child_or(saving, "B", other, fallback);
  EXPECT_EQ(text_of(doc), "<r>\n <B x=\"2\"/>\n</r>\n");

  xml::archive loading(doc.root(), true);
  Affine a{9, 9, 9, 9, 9, 9}, b;
  bool body_ran = false;
  xml::serialize_child_or(loading, "A", a, fallback, [&](xml::archive&, Affine&) { body_ran = true; });
  EXPECT_FALSE(body_ran);
  EXPECT_EQ(a, fallback);
  xml::serialize_child_or(loading, "B", b, fallback);
  EXPECT_EQ(b, other);
}

TEST(Archive, TwoChildrenWhereOneIsExpectedAreAmbiguousAndNameTheTag) {
  xml::weave doc;
  doc.parse("<r><B/><B/></r>");
  Affine transform;
  for (const bool with_default : {false, true}) {
    xml::archive ar(doc.root(), true);
    try {
      if (with_default) {
        xml::serialize_child_or(ar, "B", transform, Affine{});
      } else {
        xml::serialize_child(ar, "B", transform);
      }
      ADD_FAILURE() << "nothing raised";
    } catch (const xml::ambiguous& e) {
      EXPECT_STREQ(e.what(), "Node is ambiguous (tag = B)");
    }
  }
}

TEST(Archive, ListsKeepOneElementPerEntryAndIgnoreOtherTags) {
  std::vector<Affine> list{{1, 0, 1, 0, 0, 1}, {}, {0, 2, 1, 0, 0, 1}};
  xml::weave doc;
  doc.create("r");
  xml::archive saving(doc.root(), false);
  xml::serialize_children(saving, "T", list);
  EXPECT_EQ(text_of(doc), "<r>\n <T x=\"1\"/>\n <T/>\n <T y=\"2\"/>\n</r>\n");

  doc.root().add_child("Other").set_attribute("x", "5");
  xml::archive loading(doc.root(), true);
  std::vector<Affine> back(7);
  xml::serialize_children(loading, "T", back);
  EXPECT_EQ(back, list);
  xml::serialize_children(loading, "None", back);
  EXPECT_TRUE(back.empty());
}

// A list of transformations reads every text as one attribute read through a node does, the
// stream's rules included, and writes what one transformation writes.
TEST(Archive, ATransformListReadsAndWritesAsOneTransformDoes) {
  for (const char* text : {"12", "-0", "+5", " 3", "3 ", "12abc", "1e400", "1e-400", "inf", "nan", "abc", "",
                           "1.5e-3", "0x10", "-0.00555556"}) {
    SCOPED_TRACE(text);
    xml::weave doc;
    doc.create("r");
    doc.root().add_child("T").set_attribute("x", text);
    doc.root().add_child("T").set_attribute("yy", text);
    xml::archive loading(doc.root(), true);
    std::vector<Affine> list;
    xml::serialize_children(loading, "T", list);
    ASSERT_EQ(list.size(), 2u);
    std::list<xml::node> elements;
    doc.root().select(elements, xml::filter("T"));
    const auto same = [](double a, double b) {
      return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
    };
    EXPECT_TRUE(same(list[0].x, elements.front().attribute_or<double>("x", 0.0))) << list[0].x;
    EXPECT_TRUE(same(list[1].yy, elements.back().attribute_or<double>("yy", 1.0))) << list[1].yy;
    EXPECT_EQ(list[1].x, 0.0);
  }
  const double nan = std::nan("");
  for (const Affine& transform : {Affine{-0.00555556, 1e-300, 1, 2.5e7, nan, 1}, Affine{nan, 0, 1, 0, 0, -1}}) {
    std::vector<Affine> list{transform};
    xml::weave doc;
    doc.create("r");
    xml::archive saving(doc.root(), false);
    xml::serialize_children(saving, "T", list);
    EXPECT_EQ(text_of(doc), saved_affine(transform));
  }
}

// Each member of a listed transformation comes from the attribute of its own name, whatever
// other attributes the element holds around it.
TEST(Archive, ATransformListTakesEachMemberFromItsOwnAttribute) {
  xml::weave doc;
  doc.parse(R"(<r><T X="9" x="1" xxx="9" xx="3" xy="4" y="2" yx="5" yz="9" yy="6" z="9"/><T xy="4"/><T/></r>)");
  xml::archive loading(doc.root(), true);
  std::vector<Affine> list;
  xml::serialize_children(loading, "T", list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], (Affine{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(list[1], (Affine{0, 0, 1, 4, 0, 1}));
  EXPECT_EQ(list[2], Affine{});
}

TEST(Archive, AListOfOwnedEntriesKeepsWhatItMadeBeforeAFailure) {
  xml::weave doc;
  doc.parse("<r><T/><T/><T/></r>");
  xml::archive loading(doc.root(), true);
  std::vector<std::unique_ptr<Affine>> list;
  int made = 0;
  const auto body = [&made](xml::archive& ar, std::unique_ptr<Affine>& entry) {
    entry = std::make_unique<Affine>();
    if (++made == 2) throw std::runtime_error("second entry unreadable");
    xml::serialize_affine(ar, *entry);
  };
  EXPECT_THROW(xml::serialize_children(loading, "T", list, body), std::runtime_error);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_NE(list[0], nullptr);
  EXPECT_NE(list[1], nullptr);
  EXPECT_EQ(list[2], nullptr);
}

TEST(Archive, RequiredAttributesFailAndOptionalOnesFallBack) {
  xml::weave doc;
  doc.parse("<r n=\"x\" s=\"two words\"/>");
  xml::archive ar(doc.root(), true);
  int value = 0;
  EXPECT_THROW(xml::serialize_attribute(ar, "missing", value), xml::attribute_not_found);
  EXPECT_THROW(xml::serialize_attribute(ar, "n", value), xml::attribute_parse_error);
  xml::serialize_attribute_or(ar, "n", value, 7);
  EXPECT_EQ(value, 7);
  std::string text;
  xml::serialize_attribute_or<std::string>(ar, "s", text, {});
  EXPECT_EQ(text, "two words");
}

}  // namespace
