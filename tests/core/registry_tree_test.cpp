#include "core/registry_tree.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <list>
#include <map>
#include <sstream>

#include "core/exception.h"
#include "platform/win32/last_error.h"
#include "tests/platform/win32/registry_folder.h"
#include "xml/weave.h"

namespace {

// The client code under test: it knows only xml::node.
void build(xml::node root) {
  xml::node prog_id = root.add_child("Tarnwick.twp.1");
  prog_id.set_attribute("EditFlags", "0");
  prog_id.set_attribute("FriendlyTypeName", "Tarnwick Project");
  xml::node shell = prog_id.add_child("shell");
  shell.add_child("open").add_child("command").set_attribute("Line", "TarnwickApp \"%1\"");
  root.add_child("DefaultIcon").set_attribute("Path", "tarnwick.png");
}

std::string describe(const xml::node& element, const std::string& indent = "") {
  std::string out;
  std::unique_ptr<xml::document::attribute_iterator> names(element.document->attributes(element.handle));
  for (names->first(); !names->at_end(); names->next()) {
    std::string value;
    element.get_attribute(names->current(), value);
    out += indent + "@" + names->current() + "=" + value + "\n";
  }
  std::list<xml::node> children;
  element.select(children, xml::filter());
  for (const xml::node& child : children) {
    out += indent + child.document->name(child.handle) + "\n" + describe(child, indent + " ");
  }
  return out;
}

std::string file_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class RegistryTreeTest : public testing::Test {
 protected:
  test::registry_folder folder;
};

TEST_F(RegistryTreeTest, TheSameNodeCodeSeesTheSameStructureAsInADocument) {
  xml::weave doc;
  doc.create("classes");
  build(doc.root());
  RegistryTree tree(win32::classes_root());
  build(tree.Root());
  const std::string expected =
      "Tarnwick.twp.1\n @EditFlags=0\n @FriendlyTypeName=Tarnwick Project\n shell\n  open\n   command\n"
      "    @Line=TarnwickApp \"%1\"\n"
      "DefaultIcon\n @Path=tarnwick.png\n";
  EXPECT_EQ(describe(doc.root()), expected);
  EXPECT_EQ(describe(tree.Root()), expected);
  const std::string hive = file_text(win32::hive_file_path(win32::classes_root()));
  EXPECT_EQ(hive.rfind("REGEDIT4\n", 0), 0u);
  EXPECT_NE(hive.find("[HKEY_CLASSES_ROOT\\Tarnwick.twp.1\\shell\\open\\command]\n\"Line\"=\"TarnwickApp \\\"%1\\\"\"\n"),
            std::string::npos)
      << hive;
}

TEST_F(RegistryTreeTest, AttributesReadBackAsWritten) {
  RegistryTree tree(win32::current_user());
  xml::node root = tree.Root();
  EXPECT_EQ(tree.name(root.handle), "");
  xml::node key = root.add_child("Software\\Ombrecht\\Tarnwick");
  key.set_attribute("Path", "/opt/tarnwick");
  key.set_attribute("", "default");
  std::string value = "untouched";
  EXPECT_FALSE(key.get_attribute("Missing", value));
  EXPECT_EQ(value, "untouched");
  EXPECT_TRUE(key.get_attribute("path", value));
  EXPECT_EQ(value, "/opt/tarnwick");
  EXPECT_TRUE(key.get_attribute("", value));
  EXPECT_EQ(value, "default");

  win32::reg_key raw = nullptr;
  ASSERT_EQ(win32::reg_open_key(win32::current_user(), "Software\\Ombrecht\\Tarnwick", &raw), win32::reg_success);
  std::string data;
  EXPECT_EQ(win32::reg_query_value(raw, "Path", nullptr, &data), win32::reg_success);
  EXPECT_EQ(data, std::string("/opt/tarnwick") + '\0') << "stored with its terminating zero";
  ASSERT_EQ(win32::reg_set_value(raw, "Empty", win32::reg_type::sz, ""), win32::reg_success);
  ASSERT_EQ(win32::reg_set_value(raw, "Unterminated", win32::reg_type::sz, "abc"), win32::reg_success);
  win32::reg_close_key(raw);
  EXPECT_TRUE(key.get_attribute("Empty", value));
  EXPECT_EQ(value, "") << "a zero-size string is the empty text";
  EXPECT_TRUE(key.get_attribute("Unterminated", value));
  EXPECT_EQ(value, "abc");
}

// Collects what one read_attributes call hands over.
class collected_attributes final : public xml::document::attribute_reader {
 public:
  void take(const xml::document::attribute_text& attribute) override {
    texts.emplace(std::string(attribute.name), std::string(attribute.value));
  }

  std::map<std::string, std::string> texts;
};

TEST_F(RegistryTreeTest, AllValuesAreHandedOverInOneCallAsTheyReadOneByOne) {
  RegistryTree tree(win32::current_user());
  xml::node key = tree.Root().add_child("Software\\Ombrecht\\Tarnwick");
  key.set_attribute("Path", "/opt/tarnwick");
  key.set_attribute("", "default");
  key.set_attribute("Empty", "");
  collected_attributes all;
  tree.read_attributes(key.handle, all);
  const std::map<std::string, std::string> expected = {{"", "default"}, {"Empty", ""}, {"Path", "/opt/tarnwick"}};
  EXPECT_EQ(all.texts, expected);
}

TEST_F(RegistryTreeTest, ChildrenByName) {
  RegistryTree tree(win32::classes_root());
  build(tree.Root());
  xml::node root = tree.Root();
  const struct {
    const char* name;
    std::size_t found;
  } cases[] = {{"DefaultIcon", 1}, {"DEFAULTICON", 1}, {".ais", 0}, {"Tarnwick.twp.1\\shell\\open", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::list<xml::node> chosen;
    root.select(chosen, xml::filter(c.name));
    ASSERT_EQ(chosen.size(), c.found);
    if (c.found) {
      EXPECT_EQ(tree.name(chosen.front().handle), c.name);
    }
  }
}

TEST_F(RegistryTreeTest, AddingAnExistingChildKeepsWhatItHolds) {
  RegistryTree tree(win32::classes_root());
  build(tree.Root());
  xml::node again = tree.Root().add_child("Tarnwick.twp.1").add_child("shell");
  again.set_attribute("", "open");
  xml::node same = tree.Root().add_child("Tarnwick.twp.1").add_child("shell");
  std::string value;
  EXPECT_TRUE(same.get_attribute("", value));
  EXPECT_EQ(value, "open");
  EXPECT_FALSE(same.child(xml::filter("open"), xml::node()).is_null());
  tree.remove_element(again.handle);
  EXPECT_FALSE(tree.Root().child(xml::filter("Tarnwick.twp.1"), xml::node()).is_null());
}

TEST_F(RegistryTreeTest, ClearingRefusesSubkeysThatHaveSubkeys) {
  RegistryTree tree(win32::classes_root());
  build(tree.Root());
  xml::node prog_id = tree.Root().child(xml::filter("Tarnwick.twp.1"), xml::node());
  prog_id.set_attribute("", "Tarnwick Project");
  win32::set_last_error(0);
  try {
    tree.clear_element(prog_id.handle, true, true);
    ADD_FAILURE() << "no exception";
  } catch (const xtd::exception& e) {
    EXPECT_STREQ(e.what(), "System error: Permission denied\n\nas a result of RegDeleteKey");
  }
  std::string value;
  EXPECT_FALSE(prog_id.get_attribute("", value)) << "values go first and stay deleted";
  tree.DeleteSubkey("Tarnwick.twp.1\\shell\\open\\command");
  tree.DeleteSubkey("Tarnwick.twp.1\\shell\\open");
  tree.clear_element(prog_id.handle, false, true);
  EXPECT_EQ(describe(prog_id), "");
}

TEST_F(RegistryTreeTest, FailuresAreWordedFromTheReturnedCode) {
  RegistryTree tree(win32::current_user());
  xml::node key = tree.Root().add_child("Gone");
  tree.DeleteSubkey("Gone");
  win32::set_last_error(EACCES);
  try {
    key.set_attribute("a", "b");
    ADD_FAILURE() << "no exception";
  } catch (const xtd::exception& e) {
    EXPECT_STREQ(e.what(), "System error: No such file or directory\n\nas a result of RegSetValueEx");
  }
  EXPECT_THROW(tree.DeleteSubkey("Gone"), xtd::exception);
}

}  // namespace
