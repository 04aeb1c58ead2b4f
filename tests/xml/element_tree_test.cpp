// The node interface of a document, driven as its clients drive it: through xml::document.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "xml/weave.h"

namespace {

using handle = xml::document::handle;

class ElementTree : public ::testing::Test {
 protected:
  ElementTree() {
    doc.create("r");
    root = doc.root().handle;
  }

  std::vector<std::string> names(xml::document::element_iterator* raw) {
    std::unique_ptr<xml::document::element_iterator> it(raw);
    std::vector<std::string> found;
    for (it->first(); !it->at_end(); it->next()) {
      handle h = it->current();
      found.push_back(api.name(h));
      api.release_handle(h);
    }
    return found;
  }

  std::vector<std::string> attribute_names(handle h) {
    std::unique_ptr<xml::document::attribute_iterator> it(api.attributes(h));
    std::vector<std::string> found;
    for (it->first(); !it->at_end(); it->next()) found.push_back(it->current());
    return found;
  }

  handle child(const std::string& name, handle parent = nullptr) {
    handle h = api.add_child(parent != nullptr ? parent : root, name);
    api.release_handle(h);
    return h;
  }

  std::string written() {
    std::ostringstream out;
    doc.write(out);
    return out.str();
  }

  xml::weave doc;
  xml::document& api = *doc.root().document;
  handle root = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(ElementTree, HandlesAreElementsAndCloneToThemselves) {
  EXPECT_TRUE(api.is_null(nullptr));
  EXPECT_FALSE(api.is_null(root));
  EXPECT_EQ(api.clone_handle(root), root);
  EXPECT_EQ(api.name(root), "r");
}

TEST_F(ElementTree, ChildrenComeInDocumentOrderAndByName) {
  EXPECT_EQ(names(api.children(root)), Strings{});
  handle first = child("x");
  child("y");
  handle third = child("x");
  api.set_attribute(first, "n", "1");
  api.set_attribute(third, "n", "3");
  EXPECT_EQ(names(api.children(root)), (Strings{"x", "y", "x"}));
  EXPECT_EQ(names(api.children_named(root, "x")), (Strings{"x", "x"}));
  EXPECT_EQ(names(api.children_named(root, "X")), Strings{});
  EXPECT_EQ(names(api.children_named(root, "z")), Strings{});

  std::unique_ptr<xml::document::element_iterator> it(api.children_named(root, std::string("x")));
  std::string value;
  it->first();
  EXPECT_TRUE(api.get_attribute(it->current(), "n", value));
  EXPECT_EQ(value, "1");
  it->next();
  EXPECT_TRUE(api.get_attribute(it->current(), "n", value));
  EXPECT_EQ(value, "3");
  it->next();
  EXPECT_TRUE(it->at_end());
}

TEST_F(ElementTree, AttributesAreKeptInByteOrderOfTheirNames) {
  for (const char* name : {"b", "a", "ab"}) api.set_attribute(root, name, name);
  EXPECT_EQ(attribute_names(root), (Strings{"a", "ab", "b"}));
  for (const char* name : {"a_", "aB", "a:", "a1", "a.", "a-"}) api.set_attribute(root, name, name);
  EXPECT_EQ(attribute_names(root), (Strings{"a", "a-", "a.", "a1", "a:", "aB", "a_", "ab", "b"}));
}

TEST_F(ElementTree, SetAttributeReplacesOrRefusesABadNewName) {
  api.set_attribute(root, "b", "1");
  api.set_attribute(root, "a", "2");
  api.set_attribute(root, "b", "3");
  std::string value;
  EXPECT_TRUE(api.get_attribute(root, "b", value));
  EXPECT_EQ(value, "3");
  EXPECT_EQ(attribute_names(root), (Strings{"a", "b"}));

  EXPECT_THROW(api.set_attribute(root, "1st", "x"), xml::invalid_name);
  EXPECT_EQ(attribute_names(root), (Strings{"a", "b"}));
}

TEST_F(ElementTree, GetAttributeOfAMissingNameLeavesTheOutStringAlone) {
  std::string value = "untouched";
  EXPECT_FALSE(api.get_attribute(root, "missing", value));
  EXPECT_EQ(value, "untouched");
}

TEST_F(ElementTree, AddChildRefusesABadNameAndAddsNothing) {
  child("a");
  for (const char* bad : {"", "1a", "a b", "\xC3\xA9"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(api.add_child(root, bad), xml::invalid_name);
  }
  EXPECT_EQ(names(api.children(root)), Strings{"a"});
}

// Handed over at once, attributes end as set one by one would leave them: in name order, the
// last of a repeated name kept, values with characters to escape intact.
TEST_F(ElementTree, AttributesHandedOverWithTheChildAreSetAsOneByOne) {
  using attribute_text = xml::document::attribute_text;
  const std::vector<std::vector<attribute_text>> cases = {
      {},
      {{"x", "1"}, {"xx", "2"}, {"y", "3"}},
      {{"yy", "-0.5"}, {"x", "2e-05"}, {"xy", "7"}},
      {{"b", "first"}, {"a", "<&\"'>"}, {"b", "last"}, {"ab", ""}},
  };
  for (const auto& attributes : cases) {
    xml::weave one_by_one;
    one_by_one.create("r");
    xml::document& by_one = *one_by_one.root().document;
    const handle t = by_one.add_child(one_by_one.root().handle, "t");
    for (const attribute_text& a : attributes) by_one.set_attribute(t, std::string(a.name), std::string(a.value));
    by_one.release_handle(t);
    std::ostringstream expected;
    one_by_one.write(expected);

    doc.create("r");
    api.release_handle(api.add_child_with_attributes(doc.root().handle, "t", attributes.data(), attributes.size()));
    EXPECT_EQ(written(), expected.str());
  }
}

// A remade document numbers its names afresh: the same numbers may then stand for names in
// another order.
TEST_F(ElementTree, AttributesHandedOverToARemadeDocumentAreKeptInNameOrder) {
  const xml::document::attribute_text first[] = {{"a", "1"}, {"b", "2"}};
  const xml::document::attribute_text second[] = {{"b", "2"}, {"a", "1"}};
  for (const auto& [made, other] : {std::pair{first, second}, std::pair{second, first}}) {
    doc.create("r");
    api.add_child_with_attributes(doc.root().handle, "t", made, 2);
    doc.create("r");
    api.add_child_with_attributes(doc.root().handle, "t", other, 2);
    EXPECT_EQ(written(), "<r>\n <t a=\"1\" b=\"2\"/>\n</r>\n");
  }
}

TEST_F(ElementTree, AddChildWithAttributesRefusesABadNameAndAddsNothing) {
  child("a");
  const xml::document::attribute_text bad_attribute[] = {{"x", "1"}, {"1st", "2"}};
  const xml::document::attribute_text good_attribute[] = {{"x", "1"}};
  EXPECT_THROW(api.add_child_with_attributes(root, "t", bad_attribute, 2), xml::invalid_name);
  EXPECT_THROW(api.add_child_with_attributes(root, "a b", good_attribute, 1), xml::invalid_name);
  EXPECT_EQ(names(api.children(root)), Strings{"a"});
}

TEST_F(ElementTree, ClearElementRemovesWhatItsFlagsName) {
  struct flags_case {
    bool attributes, children;
    const char* left;
  };
  const flags_case cases[] = {
      {false, false, "<r a=\"1\">\n <c>\n  <g/>\n </c>\n</r>\n"},
      {true, false, "<r>\n <c>\n  <g/>\n </c>\n</r>\n"},
      {false, true, "<r a=\"1\"/>\n"},
      {true, true, "<r/>\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "attributes " << c.attributes << ", children " << c.children);
    doc.create("r");
    root = doc.root().handle;
    api.set_attribute(root, "a", "1");
    child("g", child("c"));
    api.clear_element(root, c.attributes, c.children);
    EXPECT_EQ(written(), c.left);
  }
}

TEST_F(ElementTree, RemoveElementKeepsTheOrderOfTheOthers) {
  child("a");
  handle middle = child("b");
  child("x", middle);
  child("c");
  api.remove_element(middle);
  EXPECT_EQ(names(api.children(root)), (Strings{"a", "c"}));
  EXPECT_EQ(written(), "<r>\n <a/>\n <c/>\n</r>\n");
}

}  // namespace
