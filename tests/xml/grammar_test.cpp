// Which texts the parser takes as one whole document, and which it refuses.
#include <gtest/gtest.h>

#include <string>

#include "xml/weave.h"

namespace {

struct grammar_case {
  const char* what;
  std::string text;
  bool accepted;
};

bool parses(const std::string& text) {
  xml::weave doc;
  try {
    doc.parse(text);
    return true;
  } catch (const xml::stream_parse_error&) {
    return false;
  }
}

const std::string doctype_subset =
    "<!DOCTYPE r [\n"
    "<!ELEMENT r (a|b)*>\n<!ELEMENT a EMPTY>\n<!ELEMENT b ANY>\n<!ELEMENT c (a,(b|c)?,a+)>\n"
    "<!ELEMENT m (#PCDATA)>\n<!ELEMENT n (#PCDATA)*>\n<!ELEMENT o (#PCDATA|a|b)*>\n"
    "<!ATTLIST r id ID #IMPLIED k IDREFS #REQUIRED t NMTOKENS 'x y' e (one|two) \"one\"\n"
    "  n NOTATION (gif) #IMPLIED f CDATA #FIXED 'v&amp;&#65;&#x42;'>\n"
    "<!ENTITY e1 \"text &#65; &amp; %pe;\">\n<!ENTITY e2 SYSTEM 'e2.xml'>\n"
    "<!ENTITY e3 PUBLIC \"-//A//B\" \"e3.xml\" NDATA gif>\n<!ENTITY % pe 'x'>\n"
    "<!NOTATION gif PUBLIC 'image/gif'>\n<!NOTATION png SYSTEM \"png\">\n"
    "<?pi in subset?>\n<!-- comment -->\n%pe;\n]>\n";

const grammar_case cases[] = {
    {"a bare empty element", "<r/>", true},
    {"declaration, comment, PI and white space around the root",
     "<?xml version=\"1.0\" encoding='UTF-8' standalone='yes'?>\n<!-- c --><?p x?>\n<r/>\n<!-- c -->\n<?p?> ", true},
    {"empty input", "", false},
    {"white space only", " \n\t", false},
    {"a stray byte after the root", "<r/>x", false},
    {"a second root element", "<r/><s/>", false},
    {"text before the root", "x<r/>", false},
    {"a byte-order mark before the declaration", "\xEF\xBB\xBF<?xml version='1.0'?><r/>", false},
    {"white space before the declaration", " <?xml version='1.0'?><r/>", false},
    {"a comment before the declaration", "<!--c--><?xml version='1.0'?><r/>", false},
    {"a processing instruction with the target xml", "<r/><?xml version='1.0'?>", false},
    {"a target XmL in mixed case", "<?XmL version='1.0'?><r/>", false},
    {"a target that begins with xml", "<?xml-stylesheet href='s'?><r/><?xml-stylesheet?>", true},
    {"a lower-case doctype keyword", "<!doctype r><r/>", false},
    {"an upper-case version keyword", "<?xml VERSION='1.0'?><r/>", false},
    {"version 2.0", "<?xml version='2.0'?><r/>", true},
    {"an encoding name of odd form", "<?xml version='1.0' encoding='x-Y.9_z'?><r/>", true},
    {"an encoding name starting with a digit", "<?xml version='1.0' encoding='8bit'?><r/>", false},
    {"standalone other than yes or no", "<?xml version='1.0' standalone='maybe'?><r/>", false},
    {"a name holding a byte of 0x80 or above", "<r\xC3\xA9/>", false},
    {"high bytes in text, values, comments, PIs and CDATA",
     "<r a='\xC3\xA9'>\xC3\xA9<!--\xC3\xA9--><?p \xC3\xA9?><![CDATA[\xC3\xA9]]></r>", true},
    {"0xFF in character data", "<r>\xFF</r>", true},
    {"0xFE in an attribute value", "<r a='\xFE'/>", true},
    {"0xFF in a comment", "<r><!--\xFF--></r>", false},
    {"0xFE in a processing instruction", "<r><?p \xFE?></r>", false},
    {"0xFF in a CDATA section", "<r><![CDATA[\xFF]]></r>", false},
    {"two hyphens inside a comment", "<r><!-- a -- b --></r>", false},
    {"a comment ending in three hyphens", "<r><!-- a ---></r>", false},
    {"]]> in character data", "<r>a]]>b</r>", false},
    {"]] and > apart in character data", "<r>a]]b>c</r>", true},
    {"a value holding the other quote and >", "<r a='\">' b=\"'>\"/>", true},
    {"an unquoted value", "<r a=b/>", false},
    {"< in a value", "<r a='<'/>", false},
    {"& that begins no reference in a value", "<r a='a & b'/>", false},
    {"two attributes without white space between", "<r a='1'b='2'/>", false},
    {"white space around =", "<r a \t=\n '1'/>", true},
    {"white space before > and /> of tags", "<r ><s /></r >", true},
    {"white space after <", "< r/>", false},
    {"white space after </", "<r></ r>", false},
    {"an undeclared entity reference in content", "<r>&undeclared;</r>", true},
    {"character references of any length in content",
     "<r>&#4294967296;&#4294967295;&#9999999999;&#x123456789abcdef;</r>", true},
    {"a decimal reference of 2^32 in a value", "<r a='&#4294967296;'/>", false},
    {"a decimal reference of 2^32-1 in a value", "<r a='&#4294967295;'/>", true},
    {"a decimal reference of ten nines in a value", "<r a='&#9999999999;'/>", true},
    {"a hexadecimal reference in a value", "<r a='&#x41;'/>", true},
    {"an empty character reference", "<r a='&#;'/>", false},
    {"an internal subset with every kind of declaration", doctype_subset + "<r/>", true},
    {"a doctype with an external identifier", "<!DOCTYPE r SYSTEM 'r.dtd'><r/>", true},
    {"a conditional section in the subset", "<!DOCTYPE r [<![INCLUDE[<!ELEMENT r ANY>]]>]><r/>", false},
    {"mixed content with names that does not end in )*", "<!DOCTYPE r [<!ELEMENT r (#PCDATA|a)>]><r/>", false},
    {"the longest tokenized type", "<!DOCTYPE r [<!ATTLIST r a ENTITIES #IMPLIED b IDREF #IMPLIED>]><r/>", true},
    {"a form feed as white space", "<r\f/>", false},
    {"an element left open at the end", "<r><s/>", false},
    {"a stray < in character data", "<r>a < b</r>", false},
    {"a CDATA section", "<r><![CDATA[<&>]]></r>", true},
    {"a doctype after the root", "<r/><!DOCTYPE r>", false},
};

TEST(Grammar, AcceptsWholeDocumentsOnly) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(parses(c.text), c.accepted);
  }
}

}  // namespace
