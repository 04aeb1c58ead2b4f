// The library's boundary: exactly the nine members of xml::weave and the type information of the
// exceptions, nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace {

std::set<std::string> exported_symbols(const std::string& library) {
  std::string command = "nm -D --defined-only --demangle '" + library + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::set<std::string> names;
  if (!pipe) return names;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
    std::string text(line);
    text.erase(text.find_last_not_of('\n') + 1);
    auto name_at = text.find(' ', text.find(' ') + 1);  // address, type letter, name
    names.insert(text.substr(name_at + 1));
  }
  return names;
}

TEST(Exports, OnlyTheNineMembersAndTheExceptionTypes) {
  const std::string str = "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&";
  const std::set<std::string> expected = {
      "xml::weave::weave()",
      "xml::weave::~weave()",
      "xml::weave::clear()",
      "xml::weave::create(" + str + ")",
      "xml::weave::parse(" + str + ")",
      "xml::weave::read(" + str + ")",
      "xml::weave::root()",
      "xml::weave::write(std::ostream&)",
      "xml::weave::write(" + str + ")",
      "typeinfo for xml::exception",
      "typeinfo for xml::invalid_name",
      "typeinfo for xml::stream_parse_error",
      "typeinfo name for xml::exception",
      "typeinfo name for xml::invalid_name",
      "typeinfo name for xml::stream_parse_error",
  };
  EXPECT_EQ(exported_symbols(XMLWEAVE_LIBRARY), expected);
}

}  // namespace
