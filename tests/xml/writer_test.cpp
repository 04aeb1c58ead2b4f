// The exact bytes the writer produces.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "xml/weave.h"

namespace {

std::string written(xml::weave& doc) {
  std::ostringstream out;
  doc.write(out);
  return out.str();
}

xml::document::handle add(xml::weave& doc, xml::document::handle parent, const std::string& name) {
  xml::document& api = *doc.root().document;
  return api.add_child(parent, name);
}

TEST(Writer, TimingTreeExample) {
  xml::weave doc;
  doc.create("TimingTree");
  xml::document& api = *doc.root().document;
  auto node = add(doc, doc.root().handle, "node");
  api.set_attribute(node, "subtree_time", "0");
  api.set_attribute(node, "node_time", "0");
  api.set_attribute(node, "name", "root");
  api.set_attribute(node, "calls_count", "1");
  EXPECT_EQ(written(doc),
            "<TimingTree>\n"
            " <node calls_count=\"1\" name=\"root\" node_time=\"0\" subtree_time=\"0\"/>\n"
            "</TimingTree>\n");
}

TEST(Writer, EscapesOnlyQuoteAmpersandAndLessThan) {
  struct escape_case {
    std::string value;
    std::string written;
  };
  const escape_case cases[] = {
      {"\"&<", "&quot;&amp;&lt;"},
      {"", ""},
      {"a>b'c\nd\te\rf", "a>b'c\nd\te\rf"},
      {"\x01\x7F\x80\xFF", "\x01\x7F\x80\xFF"},
      {"&amp;", "&amp;amp;"},
      {"x\"y\"z", "x&quot;y&quot;z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    xml::weave doc;
    doc.create("r");
    xml::document& api = *doc.root().document;
    api.set_attribute(doc.root().handle, "v", c.value);
    EXPECT_EQ(written(doc), "<r v=\"" + c.written + "\"/>\n");

    xml::weave back;
    back.parse(written(doc));
    std::string value;
    xml::document& back_api = *back.root().document;
    ASSERT_TRUE(back_api.get_attribute(back.root().handle, "v", value));
    EXPECT_EQ(value, c.value);
  }
}

// Values are tested for bytes to escape a word at a time: each of them at every place of values
// of every length around the word's, and a value longer than the writer's buffer.
TEST(Writer, EscapesEachSpecialByteAtEveryPlace) {
  const auto escaped = [](const std::string& value) {
    std::string text;
    for (char c : value) text += c == '"' ? "&quot;" : c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
    return text;
  };
  std::vector<std::string> values;
  for (std::size_t n = 1; n <= 26; ++n) {
    for (std::size_t at = 0; at < n; ++at) {
      for (char special : {'"', '&', '<'}) {
        std::string value(n, '7');
        value[at] = special;
        values.push_back(value);
      }
    }
  }
  std::string long_value(3 << 20, 'm');
  for (std::size_t at : {std::size_t{0}, std::size_t{1} << 20, (std::size_t{5} << 18) - 1, long_value.size() - 1})
    long_value[at] = '&';
  values.push_back(long_value);
  for (const std::string& value : values) {
    xml::weave doc;
    doc.create("r");
    doc.root().document->set_attribute(doc.root().handle, "v", value);
    ASSERT_EQ(written(doc), "<r v=\"" + escaped(value) + "\"/>\n") << value.substr(0, 40);
  }
}

TEST(Writer, IndentsOneSpacePerLevelAndClosesAtTheSameIndentation) {
  xml::weave doc;
  doc.create("a");
  auto b = add(doc, doc.root().handle, "b");
  auto c = add(doc, b, "c");
  auto d = add(doc, c, "d");
  add(doc, d, "e");
  add(doc, doc.root().handle, "f");
  EXPECT_EQ(written(doc),
            "<a>\n"
            " <b>\n"
            "  <c>\n"
            "   <d>\n"
            "    <e/>\n"
            "   </d>\n"
            "  </c>\n"
            " </b>\n"
            " <f/>\n"
            "</a>\n");
}

TEST(Writer, AnEmptyDocumentWritesNothing) {
  xml::weave doc;
  EXPECT_EQ(written(doc), "");
}

}  // namespace
