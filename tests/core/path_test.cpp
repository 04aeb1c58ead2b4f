#include "core/path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <stdexcept>

namespace {

struct path_case {
  const char* operation;
  std::function<std::string()> run;
  std::string expected;
};

std::string split(const std::string& path) {
  std::string drive = "?", directory, name, extension;
  split_path(path, &drive, &directory, &name, &extension);
  return drive + "|" + directory + "|" + name + "|" + extension;
}

std::string changed(std::string path, const std::string& extension) {
  change_extension(path, extension);
  return path;
}

std::string yes_no(bool b) { return b ? "yes" : "no"; }

TEST(Path, Operations) {
  const std::string dir256(256, 'd');
  const path_case cases[] = {
      {"split", [] { return split("/a/b.tar.gz"); }, "|/a/|b.tar|.gz"},
      {"split backslashes", [] { return split("\\a\\b.tar.gz"); }, "|/a/|b.tar|.gz"},
      {"split mixed", [] { return split("a\\b/c.d/e"); }, "|a/b/c.d/|e|"},
      {"split bare name", [] { return split("name"); }, "||name|"},
      {"split final dot", [] { return split("a."); }, "||a|."},
      {"base name", [] { return file_base_name("C\\x\\frame.0001.bmp"); }, "frame.0001"},
      {"directory of bare name", [] { return directory_part("x.txt"); }, ""},
      {"directory", [] { return directory_part("\\a\\b.txt"); }, "/a/"},
      {"change to none", [] { return changed("/a/b.txt", ""); }, "/a/b"},
      {"change without dot", [] { return changed("/a/b.txt", "png"); }, "/a/b.png"},
      {"change with dot", [] { return changed("\\a\\b.txt", ".png"); }, "/a/b.png"},
      {"change 255", [] { return changed("b.txt", std::string(255, 'e')); }, "b." + std::string(255, 'e')},
      {"make", [] {
         const std::string d = "\\dir", n = "f", e = "bmp";
         return make_path(nullptr, &d, &n, &e);
       }, "/dir/f.bmp"},
      {"make 256 directory", [&] { return make_path(nullptr, &dir256, nullptr, nullptr); }, dir256 + "/"},
      {"ext ignoring case", [] { return yes_no(has_extension("a.AIS", ".ais")); }, "yes"},
      {"ext without dot", [] { return yes_no(has_extension("a.AIS", "ais")); }, "yes"},
      {"empty ext, bare dot", [] { return yes_no(has_extension("a.", "")); }, "yes"},
      {"empty ext, none", [] { return yes_no(has_extension("a", "")); }, "no"},
      {"no ext, ais", [] { return yes_no(has_extension("a", "ais")); }, "no"},
      {"no ext, .ais", [] { return yes_no(has_extension("a", ".ais")); }, "no"},
      {"dot in folder only", [] { return yes_no(has_extension("x.ais/a", "ais")); }, "no"},
      {"relative below", [] { return make_relative_path("/proj/frames/f1.bmp", "/proj"); }, "frames/f1.bmp"},
      {"relative beside", [] { return make_relative_path("/proj/frames/f1.bmp", "/proj/sub/"); }, "../frames/f1.bmp"},
      {"relative backslashes", [] { return make_relative_path("\\proj\\f.bmp", "/proj"); }, "f.bmp"},
      {"relative whole components", [] { return make_relative_path("/proj2/x", "/proj"); }, "../proj2/x"},
      {"relative case matters", [] { return make_relative_path("/Proj/f.bmp", "/proj"); }, "../Proj/f.bmp"},
      {"relative to itself", [] { return make_relative_path("/proj/", "/proj"); }, ""},
      {"relative empty", [] { return make_relative_path("", "/proj"); }, ""},
      {"resolve up", [] { return resolve_relative_path("../frames/f1.bmp", "/proj/sub"); }, "/proj/frames/f1.bmp"},
      {"resolve below", [] { return resolve_relative_path("f1.bmp", "\\proj"); }, "/proj/f1.bmp"},
      {"resolve empty keeps base", [] { return resolve_relative_path("", "C\\proj"); }, "C\\proj"},
      {"resolve inner steps kept", [] { return resolve_relative_path("./a/../b", "/p"); }, "/p/./a/../b"},
      {"resolve above the root", [] { return resolve_relative_path("../../../x", "/p"); }, "/../../x"},
      {"resolve above a relative base", [] { return resolve_relative_path("../../x", "p/q"); }, "p/../x"},
      {"same drive", [] { return yes_no(same_drive("/a", "\\b")); }, "yes"},
      {"full path of absolute", [] { return full_path("/a/./b/../c\\d"); }, "/a/c/d"},
      {"full path keeps final separator", [] { return full_path("/a/b/"); }, "/a/b/"},
      {"full path of relative", [] { return full_path("x/../y"); }, current_directory() + "/y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    EXPECT_EQ(c.run(), c.expected);
  }
}

TEST(Path, TooLongComponentsAreRefusedWithTheirText) {
  const std::string long_text(257, 'x'), drive = "abcd";
  const struct {
    std::function<void()> run;
    const char* text;
  } cases[] = {
      {[&] { make_path(&drive, nullptr, nullptr, nullptr); }, "drive too long"},
      {[&] { make_path(nullptr, &long_text, nullptr, nullptr); }, "path too long"},
      {[&] { make_path(nullptr, nullptr, &long_text, nullptr); }, "file name too long"},
      {[&] { make_path(nullptr, nullptr, nullptr, &long_text); }, "extension too long"},
      {[] {
         std::string path = "b.txt";
         change_extension(path, std::string(256, 'e'));
       }, "too long extension"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      c.run();
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
}

TEST(Path, LongPathsAreSplitWithoutLimits) {
  const std::string folder(600, 'f');
  EXPECT_EQ(split("/" + folder + "/" + std::string(300, 'n') + ".e"), "|/" + folder + "/|" + std::string(300, 'n') + "|.e");
}

TEST(Path, FileQueries) {
  const std::string file = testing::TempDir() + "path_test.txt";
  std::ofstream(file) << "x";
  EXPECT_TRUE(is_regular_file(file));
  EXPECT_TRUE(file_exists(file));
  EXPECT_FALSE(is_regular_file(testing::TempDir()));
  EXPECT_TRUE(file_exists(testing::TempDir()));
  EXPECT_FALSE(file_exists(file + ".missing"));
}

}  // namespace
