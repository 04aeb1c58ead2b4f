// A client of the shared library as the application and the plug-in are: it sees the public header
// and a local document, links libxmlweave.so and carries the node's code of its own. Built at -O3,
// once with link-time optimization: whatever the optimizer sees of the document's type, the program
// must link against the nine exported members alone and walk the document through xml::node.
#include <gtest/gtest.h>

#include <list>
#include <sstream>
#include <string>

#include "xml/node.h"
#include "xml/weave.h"

namespace {

const char* const project =
    "<Tarnwick version='3'>"
    "<Segment key='10' model='affine'><Mask width='720' height='576'/></Segment>"
    "<Segment key='40' model='rigid'/>"
    "<Overlay opacity='0.5'/>"
    "</Tarnwick>";

TEST(NodeClient, WalksAndEditsAParsedDocument) {
  xml::weave doc;
  doc.parse(project);
  xml::node root = doc.root();
  ASSERT_FALSE(root.is_null());
  EXPECT_EQ(root.attribute<int>("version"), 3);

  std::list<xml::node> segments;
  root.select(segments, xml::filter("Segment"));
  std::string seen;
  for (xml::node& segment : segments) {
    std::string model;
    ASSERT_TRUE(segment.get_attribute("model", model));
    seen += std::to_string(segment.attribute<int>("key")) + ":" + model + " ";
  }
  EXPECT_EQ(seen, "10:affine 40:rigid ");

  xml::node mask = segments.front().child(xml::filter("Mask"), xml::node());
  EXPECT_EQ(mask.attribute_or<int>("width", 0), 720);
  EXPECT_TRUE(segments.back().child(xml::filter("Mask"), xml::node()).is_null());
  EXPECT_THROW(root.child(xml::filter("Segment"), xml::node()), xml::ambiguous);

  xml::node copy = root.child(xml::filter("Overlay"), xml::node());
  copy.set_attribute("opacity", 0.25);
  copy.add_child("Path").set_attribute("points", "0 0 1 1");
  EXPECT_THROW(copy.add_child("1st"), xml::invalid_name);

  std::ostringstream out;
  doc.write(out);
  xml::weave back;
  back.parse(out.str());
  xml::node overlay = back.root().child(xml::filter("Overlay"), xml::node());
  EXPECT_EQ(overlay.attribute<double>("opacity"), 0.25);
  std::string points;
  EXPECT_TRUE(overlay.child(xml::filter("Path"), xml::node()).get_attribute("points", points));
  EXPECT_EQ(points, "0 0 1 1");
}

}  // namespace
