#include "xml/weave.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string written(xml::weave& doc) {
  std::ostringstream out;
  doc.write(out);
  return out.str();
}

class Weave : public ::testing::Test {
 protected:
  Weave() {
    folder = fs::temp_directory_path() / ("xmlweave_test_" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  ~Weave() override { fs::remove_all(folder); }

  std::string file(const std::string& name, const std::string& content) {
    std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  fs::path folder;
};

TEST_F(Weave, NewAndClearedDocumentsHaveANullRoot) {
  xml::weave doc;
  xml::document* owner = doc.root().document;
  ASSERT_NE(owner, nullptr);
  EXPECT_TRUE(doc.root().is_null());
  doc.create("Tarnwick");
  EXPECT_FALSE(doc.root().is_null());
  EXPECT_EQ(doc.root().document, owner) << "one node interface for the document's whole life";
  doc.clear();
  EXPECT_TRUE(doc.root().is_null());
  EXPECT_EQ(doc.root().document, owner);
}

TEST_F(Weave, CreatedRootIsWrittenAsOneEmptyElementLine) {
  xml::weave doc;
  doc.create("Tarnwick");
  EXPECT_EQ(written(doc), "<Tarnwick/>\n");
}

TEST_F(Weave, ExceptionsSayWhatWentWrong) {
  const xml::exception& bad_name = xml::invalid_name();
  const xml::exception& bad_text = xml::stream_parse_error();
  EXPECT_STREQ(bad_name.what(), "tag or attribute name is invalid");
  EXPECT_STREQ(bad_text.what(), "stream parse error");
}

TEST_F(Weave, ParseThenWriteGivesElementsAndAttributesOnly) {
  xml::weave doc;
  doc.parse("<?xml version=\"1.0\"?>\n<!-- c -->\n<Message type=\"Empty\">text<Payload a='&lt;'/></Message>\n");
  EXPECT_EQ(written(doc), "<Message type=\"Empty\">\n <Payload a=\"&lt;\"/>\n</Message>\n");
}

TEST_F(Weave, ReadParsesTheWholeFileAndWriteToAPathWritesTheTree) {
  xml::weave doc;
  doc.read(file("in.twp", "<Tarnwick a='1'>\r\n<b/>\r\n</Tarnwick>"));
  std::string out = (folder / "out.twp").string();
  doc.write(out);
  std::ifstream in(out, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "<Tarnwick a=\"1\">\n <b/>\n</Tarnwick>\n");
}

// What each failure leaves in the document.
TEST_F(Weave, WhatSurvivesEachFailure) {
  struct survival_case {
    const char* what;
    std::function<void(xml::weave&)> fail;
    std::function<bool(const std::exception&)> expected_error;
    const char* left;
  };
  auto bad_name = [](const std::exception& e) { return dynamic_cast<const xml::invalid_name*>(&e) != nullptr; };
  auto bad_text = [](const std::exception& e) { return dynamic_cast<const xml::stream_parse_error*>(&e) != nullptr; };
  auto file_error = [](const std::exception& e) { return dynamic_cast<const std::ios_base::failure*>(&e) != nullptr; };
  std::string missing = (folder / "missing.twp").string();
  std::string empty = file("empty.twp", "");
  std::string cut = file("cut.twp", "<r a='1'><s/>");
  const survival_case cases[] = {
      {"create with an empty name", [](xml::weave& d) { d.create(""); }, bad_name, ""},
      {"create with a leading digit", [](xml::weave& d) { d.create("1st"); }, bad_name, ""},
      {"create with a byte above 0x7F", [](xml::weave& d) { d.create("caf\xC3\xA9"); }, bad_name, ""},
      {"parse of an empty text", [](xml::weave& d) { d.parse(""); }, bad_text, ""},
      {"parse of white space", [](xml::weave& d) { d.parse(" \r\n\t"); }, bad_text, ""},
      {"parse that fails part-way", [](xml::weave& d) { d.parse("<r><s/>!"); }, bad_text, "<r>\n <s/>\n</r>\n"},
      {"read of a missing file", [&](xml::weave& d) { d.read(missing); }, file_error, "<old x=\"1\"/>\n"},
      {"read of a folder", [&](xml::weave& d) { d.read(folder.string()); }, file_error, "<old x=\"1\"/>\n"},
      {"read of an empty file", [&](xml::weave& d) { d.read(empty); }, bad_text, ""},
      {"read of a cut file", [&](xml::weave& d) { d.read(cut); }, bad_text, "<r a=\"1\">\n <s/>\n</r>\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    xml::weave doc;
    doc.parse("<old x='1'/>");
    try {
      c.fail(doc);
      ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
      EXPECT_TRUE(c.expected_error(e)) << e.what();
    }
    EXPECT_EQ(written(doc), c.left);
  }
}

// A file's parse fault keeps the plain text as its first line and says which file and where the
// parse stopped; a text parsed as such keeps the plain text and carries the place.
TEST_F(Weave, ParseFaultsSayWhere) {
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<a>";
  const struct {
    const char* what;
    std::string text;
    std::size_t line, column;
  } cases[] = {
      {"a cut file", "<Tarnwick a=\"1\">\n <b/>\n <c x=\"2", 3, 9},
      {"a UTF-16 file", std::string("\xFF\xFE<\0r\0/\0>\0", 10), 1, 1},
      {"a renamed start tag", "<Tarnwick>\n <Segment>\n </Segmnet>\n</Tarnwick>", 3, 4},
      {"nesting past the limit", deep, 1, 256 * 3 + 1},
      {"text after the root", "<r/>\n\nx", 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    xml::weave doc;
    try {
      doc.parse(c.text);
      ADD_FAILURE() << "no exception";
    } catch (const xml::stream_parse_error& e) {
      EXPECT_STREQ(e.what(), "stream parse error");
      EXPECT_EQ(e.line, c.line);
      EXPECT_EQ(e.column, c.column);
    }
    const std::string path = file("bad.twp", c.text);
    try {
      doc.read(path);
      ADD_FAILURE() << "no exception";
    } catch (const xml::stream_parse_error& e) {
      EXPECT_EQ(std::string(e.what()), "stream parse error\n" + path + "\nline " + std::to_string(c.line) +
                                           ", column " + std::to_string(c.column));
    }
  }
}

TEST_F(Weave, FilesThatCannotBeReadSayWhy) {
  const std::string missing = (folder / "missing.twp").string();
  const struct {
    std::string path, message;
  } cases[] = {
      {missing, "cannot open " + missing + ": No such file or directory"},
      {folder.string(), "cannot read " + folder.string() + ": Is a directory"},
  };
  for (const auto& c : cases) {
    xml::weave doc;
    try {
      doc.read(c.path);
      ADD_FAILURE() << "no exception";
    } catch (const std::ios_base::failure& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
