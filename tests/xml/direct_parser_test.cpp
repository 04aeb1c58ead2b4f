// The quick parser against the grammar: whatever the quick one takes, the grammar takes with the
// same tree; what it declines, the document's parse leaves to the grammar, so a user sees the
// grammar's verdict and tree either way (its messages are checked in grammar_test.cpp). A file
// is read in pieces; cut anywhere, they give what the whole text gives.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "xml/internal/build_state.h"
#include "xml/internal/direct_parser.h"
#include "xml/internal/element_tree.h"
#include "xml/exceptions.h"
#include "xml/internal/grammar.h"
#include "xml/internal/piecewise_read.h"
#include "xml/weave.h"
#include "xml/internal/writer.h"

namespace {

std::string written(const xml::element_tree& tree) {
  std::ostringstream out;
  if (tree.root_element != nullptr) xml::write_element(out, tree.store.names, *tree.root_element, 0);
  return out.str();
}

// A verdict, and the tree as written, also what a refused text leaves.
struct outcome {
  bool accepted = false;
  std::string tree;
};

outcome by_grammar(const std::string& text) {
  outcome result;
  xml::element_tree tree;
  xml::build_state state;
  state.tree = &tree;
  state.furthest = text.data();
  try {
    result.accepted = xml::run_grammar(state, text);
  } catch (const xml::exception&) {
  }
  result.tree = written(tree);
  return result;
}

outcome by_weave(const std::string& text) {
  outcome result;
  xml::weave doc;
  try {
    doc.parse(text);
    result.accepted = true;
  } catch (const xml::exception&) {
  }
  std::ostringstream out;
  doc.write(out);
  result.tree = out.str();
  return result;
}

// Fails the test unless the quick parser agrees with the grammar; true when it took the text.
bool agrees(const std::string& text) {
  xml::element_tree tree;
  const bool taken = xml::parse_directly(tree, text);
  const outcome grammar = by_grammar(text);
  if (taken) {
    EXPECT_TRUE(grammar.accepted) << "taken quickly, refused by the grammar";
    EXPECT_EQ(written(tree), grammar.tree);
  }
  // Read in pieces, as a file is, whatever the cuts: the same verdict and tree as read whole.
  for (const std::size_t piece : {1, 2, 5, 16}) {
    SCOPED_TRACE(piece);
    xml::element_tree by_pieces;
    std::istringstream in(text);
    EXPECT_EQ(xml::read_directly(by_pieces, in, piece), taken);
    if (taken) {
      EXPECT_EQ(written(by_pieces), written(tree));
    }
  }
  const outcome user = by_weave(text);
  EXPECT_EQ(user.accepted, grammar.accepted);
  EXPECT_EQ(user.tree, grammar.tree);
  return taken;
}

std::string nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a>";
  for (int i = 0; i < depth; ++i) text += "</a>";
  return text;
}

TEST(DirectParser, TakesPlainDocumentsAsTheGrammarReadsThem) {
  const std::string plain[] = {
      "<r/>",
      " \r\n\t<r/>\n\t ",
      "<r a='1' b=\"2\"/>",
      "<r b='2' a='1' ab='3'/>",
      "<r a='1' b='2' a='3'/>",
      "<r x = '1'\t/>",
      "<r\n x\n=\n\"1\"\n>\n</r\n>",
      "<r><s/>text \xC3\xA9<t a='&quot;&amp;&lt;&apos;'/></r >",
      "<r a='it\"s' b=\"it's\" c='' d='\x01\xFF>'/>",
      "<a:b c.d-e_f='1' _g='2'/>",
      "<r>\n <s>\n  <t u=\"v\"/>\n </s>\n <s/>\n</r>\n",
      "<r a='x&amp;y&lt;z'><r a='&apos;&apos;'/></r>",
      // Tags repeating the last one's names, in its order or not, with one more or one less.
      "<r><a x='1' y='2'/><a x='3' y='4'/><a y='5' x='6'/><b x='7' y='8' x='9'/><a x='0'/><a x='1' y='2' z='3'/>"
      "<a x='&amp;' y='&lt;'/><a xy='1' y='2'/><a x='1' yy='2'/></r>",
      nested(xml::max_nesting_depth),
  };
  for (const std::string& text : plain) {
    SCOPED_TRACE(text.substr(0, 80));
    EXPECT_TRUE(agrees(text));
  }
}

TEST(DirectParser, LeavesEverythingElseToTheGrammar) {
  const std::string others[] = {
      "",
      "   ",
      "<?xml version='1.0'?><r/>",
      "<!-- c --><r/>",
      "<r/><!-- c -->",
      "<!DOCTYPE r><r/>",
      "<r>&amp;</r>",
      "<r a='&#65;'/>",
      "<r a='&#x41;'/>",
      "<r a='&gt;'/>",
      "<r a='&undeclared;'/>",
      "<r a='&amp'/>",
      "<r a='&'/>",
      "<r><![CDATA[<x/>]]></r>",
      "<r>]]></r>",
      "<r>]</r>",
      "<r><?pi?></r>",
      "<r a='1'b='2'/>",
      "<r a=1/>",
      "<r a='1/>",
      "<r a='<'/>",
      "<r a/>",
      "<r =''/>",
      "<r / >",
      "< r/>",
      "<r></s>",
      "<r><s></r></s>",
      "<r><s a='1'></r>",
      "<r>",
      "<r><s/><t>",
      "<r",
      "<r a='1' b",
      "<r/><s/>",
      "<r/>tail",
      "text<r/>",
      "</r>",
      "<r></r",
      "<r><1/></r>",
      "<r b='2' a='1' b='3' <",
      std::string("\xFF\xFE<\0r\0/\0>\0", 10),
      std::string("<r a='\0'/>", 10),
      nested(xml::max_nesting_depth + 1),
  };
  for (const std::string& text : others) {
    SCOPED_TRACE(text.substr(0, 80));
    agrees(text);
  }
}

// Plain documents changed at one place by a byte that the syntax cares about.
TEST(DirectParser, AgreesOnEveryMutationOfPlainDocuments) {
  const std::string bases[] = {
      "<r a='1' b=\"x&amp;y\">\n <s c='2'/>\n <t>\n  <u/>\n </t>\n</r>\n",
      "<Tarnwick ActiveSegment=\"0\"><Segment Origin=\"3\"><BackwardTransform x=\"-0.5\" yy=\"0.99\"/>"
      "</Segment></Tarnwick>",
  };
  const std::string bytes = "<>/='\"&;!?-[] \n\tax:#\xC3\x80";
  std::mt19937 random(47);
  int taken = 0;
  int tried = 0;
  for (const std::string& base : bases) {
    for (int round = 0; round < 3000; ++round) {
      std::string text = base;
      for (int changes = 1 + static_cast<int>(random() % 2); changes > 0; --changes) {
        const std::size_t at = random() % (text.size() + 1);
        const char byte = bytes[random() % bytes.size()];
        switch (random() % 3) {
          case 0: text.insert(at, 1, byte); break;
          case 1: if (at < text.size()) text.erase(at, 1); break;
          default: if (at < text.size()) text[at] = byte; break;
        }
      }
      SCOPED_TRACE(text);
      taken += agrees(text);
      ++tried;
      if (HasFailure()) return;
    }
  }
  // Both ways are well used, so the sweep says something about each.
  EXPECT_GT(taken, tried / 10);
  EXPECT_LT(taken, tried * 9 / 10);
}

}  // namespace
