#include "interchange/footage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/image/scratch_folder.h"
#include "xml/weave.h"

namespace {

std::string text_of(xml::weave& doc) {
  std::ostringstream out;
  doc.write(out);
  return out.str();
}

// A project folder "proj" beside two shot folders, each with its frame files.
class FootageTest : public ::testing::Test {
 protected:
  FootageTest() : root_(scratch_.path().string() + "/") {
    for (const char* name : {"proj/f.tga", "shots/a/f0001.tga", "shots/a/f0002.tga", "shots/b/g.tga"}) {
      std::filesystem::create_directories(std::filesystem::path(root_ + name).parent_path());
      std::ofstream(root_ + name) << "frame";
    }
  }

  std::string saved(std::vector<std::string> files, const std::string& project) {
    xml::weave doc;
    doc.create("F");
    xml::archive ar(doc.root(), false);
    FootageReference footage(&files, project);
    SerializeFootage(ar, footage);
    return text_of(doc);
  }

  std::vector<std::string> loaded(const std::string& text, const std::string& project) {
    xml::weave doc;
    doc.parse(text);
    xml::archive ar(doc.root(), true);
    std::vector<std::string> files{"stale"};
    FootageReference footage(&files, project);
    SerializeFootage(ar, footage);
    return files;
  }

  std::string load_failure(const std::string& text, const std::string& project) {
    try {
      loaded(text, project);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "(nothing raised)";
  }

  testing_support::scratch_folder scratch_;
  const std::string root_;
};

TEST_F(FootageTest, FoldersAreStoredAgainstTheBaseAndFramesAgainstTheFolder) {
  const std::string project = root_ + "proj/p.twp";
  const struct {
    std::vector<std::string> files;
    std::string project;
    std::string text;
  } cases[] = {
      {{root_ + "shots/a/f0001.tga", root_ + "shots/a/f0002.tga"},
       project,
       "<F path=\"../shots/a/\">\n <Frame path=\"f0001.tga\"/>\n <Frame path=\"f0002.tga\"/>\n</F>\n"},
      {{root_ + "proj/f.tga"}, project, "<F>\n <Frame path=\"f.tga\"/>\n</F>\n"},
      {{root_ + "shots/a/f0001.tga", root_ + "shots/b/g.tga"},
       project,
       "<F path=\"../shots/a/\">\n <Frame path=\"f0001.tga\"/>\n <Frame path=\"../b/g.tga\"/>\n</F>\n"},
      {{root_ + "shots/a/f0001.tga"},
       "",
       "<F abs=\"1\" path=\"" + root_ + "shots/a/\">\n <Frame path=\"f0001.tga\"/>\n</F>\n"},
      {{}, project, "<F/>\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(saved(c.files, c.project), c.text);
    EXPECT_EQ(loaded(c.text, c.project), c.files);
  }
}

TEST_F(FootageTest, BackslashesReadAsSlashes) {
  const std::string text = "<F path=\"..\\shots\\a\\\"><Frame path=\"..\\b\\g.tga\"/></F>";
  EXPECT_EQ(loaded(text, root_ + "proj/p.twp"), std::vector<std::string>{root_ + "shots/b/g.tga"});
}

TEST_F(FootageTest, AnEmptyElementIsNoFootageWhateverTheBase) {
  for (const std::string& project : {root_ + "proj/p.twp", root_ + "gone/p.twp", std::string()}) {
    SCOPED_TRACE(project);
    EXPECT_TRUE(loaded("<F/>", project).empty());
  }
}

TEST_F(FootageTest, PathsThatCannotBeResolvedNameWhatWasLookedFor) {
  const std::string project = root_ + "proj/p.twp";
  const struct {
    std::string text;
    std::string project;
    std::string message;
  } cases[] = {
      {"<F abs=\"1\" path=\"" + root_ + "gone/\"><Frame path=\"f.tga\"/></F>", project,
       "path does not exist - " + root_ + "gone/"},
      {"<F path=\"../shots/a/\"><Frame path=\"f0003.tga\"/></F>", project,
       "path does not exist - " + root_ + "shots/a/f0003.tga\n(base path is " + root_ +
           "shots/a/, relative path is f0003.tga)"},
      {"<F path=\"../gone/\"/>", project,
       "path does not exist - " + root_ + "gone/\n(base path is " + root_ + "proj/, relative path is ../gone/)"},
      {"<F path=\"../shots/a/\"><Frame path=\"f0001.tga\"/></F>", "", "absolute path expected"},
      {"<F><Frame path=\"f0001.tga\"/></F>", "", "absolute path expected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(load_failure(c.text, c.project), c.message);
  }
}

}  // namespace
