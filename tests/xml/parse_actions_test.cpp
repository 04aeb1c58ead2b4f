// What a parse leaves in the document: elements, attributes and decoded values, nothing else.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "xml/internal/build_state.h"
#include "xml/weave.h"

namespace {

std::string written(xml::weave& doc) {
  std::ostringstream out;
  doc.write(out);
  return out.str();
}

std::string value_of(const std::string& attribute_text) {
  xml::weave doc;
  doc.parse("<r v=" + attribute_text + "/>");
  xml::document& api = *doc.root().document;
  std::string value;
  EXPECT_TRUE(api.get_attribute(doc.root().handle, "v", value));
  return value;
}

TEST(ParseActions, KeepsElementsAndAttributesOnly) {
  xml::weave doc;
  doc.parse(
      "<?xml version='1.0' encoding='ISO-8859-1'?>\n<!DOCTYPE r>\n<!-- before -->\n"
      "<r b='2' a=\"1\">text<e/>&amp;<![CDATA[<x/>]]><?pi data?><!-- c -->"
      "<s  x = 'y' >more<t/></s >tail</r>\n<!-- after --><?pi?>\n");
  EXPECT_EQ(written(doc),
            "<r a=\"1\" b=\"2\">\n"
            " <e/>\n"
            " <s x=\"y\">\n"
            "  <t/>\n"
            " </s>\n"
            "</r>\n");
}

TEST(ParseActions, DecodesReferencesInAttributeValues) {
  struct value_case {
    const char* written;
    std::string stored;
  };
  const value_case cases[] = {
      {"'&quot;&amp;&lt;&apos;&gt;'", "\"&<'&gt;"},
      {"'&QUOT;&undeclared;'", "&QUOT;&undeclared;"},
      {"'&#65;&#x41;'", "AA"},
      {"'&#321;'", "A"},
      {"'&#256;'", std::string(1, '\0')},
      {"'&#9999999999;'", std::string(1, '\xFF')},
      {"'&#x1F600;&#x0000000041;'", std::string("\0A", 2)},
      {"'a\tb\rc\nd  e'", "a\tb\rc\nd  e"},
      {"\"it's\"", "it's"},
      {"'say \"hi\"'", "say \"hi\""},
      {"'\xC3\xA9\x80\xFF'", "\xC3\xA9\x80\xFF"},
      {"''", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(value_of(c.written), c.stored);
  }
}

TEST(ParseActions, ALaterAttributeOfTheSameNameWins) {
  EXPECT_EQ(value_of("'1' v='2'"), "2");
}

TEST(ParseActions, DeclarationsLeaveAttributeValuesAlone) {
  xml::weave doc;
  doc.parse(
      "<!DOCTYPE r [<!ENTITY e 'x&#65;&amp;y'><!ATTLIST r d CDATA '&#66;&lt;' f CDATA #FIXED \"&#67;\">]>"
      "<r a='1'/>");
  EXPECT_EQ(written(doc), "<r a=\"1\"/>\n");
}

// A failed parse keeps what was built up to the failure, and says so with stream_parse_error.
TEST(ParseActions, AFailedParseKeepsWhatWasBuilt) {
  struct failure_case {
    const char* what;
    const char* text;
    const char* left;
  };
  const failure_case cases[] = {
      {"an end tag that closes another element", "<r a='1'><s b='2'><t/></u></s></r>",
       "<r a=\"1\">\n <s b=\"2\">\n  <t/>\n </s>\n</r>\n"},
      {"an inner element left open", "<r><s c='3'></r>", "<r>\n <s c=\"3\"/>\n</r>\n"},
      {"an element open at the end", "<r><s/><t>", "<r>\n <s/>\n <t/>\n</r>\n"},
      {"a stray < in character data", "<r><s/>a < b</r>", "<r>\n <s/>\n</r>\n"},
      {"text after the root", "<r/>tail", "<r/>\n"},
      {"a start tag cut after two attributes", "<r b='2' a='1' b='3' <", "<r a=\"1\" b=\"3\"/>\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    xml::weave doc;
    doc.create("old");
    EXPECT_THROW(doc.parse(c.text), xml::stream_parse_error);
    EXPECT_EQ(written(doc), c.left);
  }
}

std::string nested(int depth, const std::string& open, const std::string& close) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(ParseActions, RefusesDocumentsNestedDeeperThanTheLimit) {
  xml::weave doc;
  doc.parse(nested(xml::max_nesting_depth, "<a>", "</a>"));
  EXPECT_FALSE(doc.root().is_null());
  EXPECT_THROW(doc.parse(nested(xml::max_nesting_depth + 1, "<a>", "</a>")), xml::stream_parse_error);
  EXPECT_THROW(doc.parse(nested(1000000, "<a>", "")), xml::stream_parse_error);
}

TEST(ParseActions, RefusesContentModelsNestedDeeperThanTheLimit) {
  auto with_model = [](const std::string& model) { return "<!DOCTYPE r [<!ELEMENT r " + model + ">]><r/>"; };
  auto groups = [](int depth) { return nested(depth, "(", "") + "a" + nested(depth, ")", ""); };
  xml::weave doc;
  doc.parse(with_model(groups(xml::max_nesting_depth)));
  EXPECT_THROW(doc.parse(with_model(groups(xml::max_nesting_depth + 1))), xml::stream_parse_error);
  EXPECT_THROW(doc.parse(with_model(nested(1000000, "(", ""))), xml::stream_parse_error);
  // Unclosed groups fail at once; a parser that tried choice and then seq afresh at every level
  // would take 2^depth steps here.
  EXPECT_THROW(doc.parse(with_model("(a," + nested(100, "(", ""))), xml::stream_parse_error);
}

}  // namespace
