#include "xml/weave.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string written(xml::weave& doc) {
  std::ostringstream out;
  doc.write(out);
  return out.str();
}

TEST(Weave, NewAndClearedDocumentsHaveANullRoot) {
  xml::weave doc;
  EXPECT_TRUE(doc.root().is_null());
  doc.create("Tarnwick");
  EXPECT_FALSE(doc.root().is_null());
  doc.clear();
  EXPECT_TRUE(doc.root().is_null());
}

TEST(Weave, CreatedRootIsWrittenAsOneEmptyElementLine) {
  xml::weave doc;
  doc.create("Tarnwick");
  EXPECT_EQ(written(doc), "<Tarnwick/>\n");
}

}  // namespace
