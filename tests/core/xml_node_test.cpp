#include "xml/node.h"

#include <gtest/gtest.h>

#include <list>

#include "xml/weave.h"

namespace {

std::string names(const std::list<xml::node>& nodes) {
  std::string out;
  for (const xml::node& n : nodes) {
    std::string id;
    n.get_attribute("id", id);
    out += n.document->name(n.handle) + id + " ";
  }
  return out;
}

class XmlNode : public testing::Test {
 protected:
  XmlNode() {
    doc.parse("<r><x id='1'/><y id='2'/><x id='3'/></r>");
  }
  xml::weave doc;
};

TEST_F(XmlNode, SelectAppendsTheNamedChildrenInDocumentOrder) {
  std::list<xml::node> chosen(1);
  doc.root().select(chosen, xml::filter("x"));
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_TRUE(chosen.front().is_null()) << "what the list held stays first";
  chosen.pop_front();
  EXPECT_EQ(names(chosen), "x1 x3 ");
  chosen.clear();
  doc.root().select(chosen, xml::filter());
  EXPECT_EQ(names(chosen), "x1 y2 x3 ");
}

TEST_F(XmlNode, ChildIsTheOnlyNamedOneOrTheFallback) {
  EXPECT_EQ(names({doc.root().child(xml::filter("y"), xml::node())}), "y2 ");
  EXPECT_TRUE(doc.root().child(xml::filter("z"), xml::node()).is_null());
  const xml::node fallback = doc.root().child(xml::filter("y"), xml::node());
  EXPECT_EQ(names({doc.root().child(xml::filter("z"), fallback)}), "y2 ");
}

TEST_F(XmlNode, SeveralNamedChildrenAreAmbiguous) {
  const struct {
    const char* tag;
    const char* text;
  } cases[] = {{"x", "Node is ambiguous (tag = x)"}, {"", "Node is ambiguous (tag = )"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    try {
      doc.root().child(xml::filter(c.tag), xml::node());
      ADD_FAILURE() << "no exception";
    } catch (const xml::ambiguous& e) {
      EXPECT_STREQ(e.what(), c.text);
      EXPECT_EQ(e.description, std::string("tag = ") + c.tag);
    }
  }
}

TEST_F(XmlNode, AnEmptyTagTakesTheOnlyChildWhateverItsName) {
  xml::weave single;
  single.parse("<r><only/></r>");
  EXPECT_EQ(single.root().child(xml::filter(), xml::node()).document->name(
                single.root().child(xml::filter(), xml::node()).handle),
            "only");
}

TEST_F(XmlNode, ANullNodeNeverFails) {
  xml::node null;
  std::string value = "untouched";
  EXPECT_FALSE(null.get_attribute("a", value));
  EXPECT_EQ(value, "untouched");
  null.set_attribute("a", "b");
  EXPECT_TRUE(null.add_child("c").is_null());
  std::list<xml::node> chosen;
  null.select(chosen, xml::filter());
  EXPECT_TRUE(chosen.empty());
  EXPECT_TRUE(xml::node(null).is_null());
}

TEST_F(XmlNode, CopiesAndAssignmentsShareTheElement) {
  xml::node root = doc.root();
  xml::node copy(root);
  copy.set_attribute("seen", "yes");
  std::string value;
  EXPECT_TRUE(root.get_attribute("seen", value));
  EXPECT_EQ(value, "yes");
  copy = xml::node();
  EXPECT_TRUE(copy.is_null());
  copy = root;
  EXPECT_FALSE(copy.is_null());
}

TEST_F(XmlNode, AssigningANodeToItselfKeepsItsElement) {
  xml::node root = doc.root();
  xml::node& same = root;
  root = same;
  ASSERT_FALSE(root.is_null());
  EXPECT_EQ(root.document->name(root.handle), "r");
}

TEST_F(XmlNode, AddChildAppendsALastChild) {
  xml::node root = doc.root();
  xml::node added = root.add_child("z");
  added.set_attribute("id", "4");
  std::list<xml::node> chosen;
  root.select(chosen, xml::filter());
  EXPECT_EQ(names(chosen), "x1 y2 x3 z4 ");
  EXPECT_THROW(root.add_child("1bad"), xml::invalid_name);
}

}  // namespace
