#include "xml/writer.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string_view>
#include <vector>

namespace xml {
namespace {

void indent(std::ostream& out, std::size_t depth) {
  static const std::string_view spaces = "                                                                ";
  for (std::size_t left = depth; left > 0;) {
    std::size_t n = std::min(left, spaces.size());
    out.write(spaces.data(), static_cast<std::streamsize>(n));
    left -= n;
  }
}

void write_escaped(std::ostream& out, const std::string& value) {
  const char* p = value.data();
  const char* end = p + value.size();
  while (p != end) {
    const char* special = std::find_if(p, end, [](char c) { return c == '"' || c == '&' || c == '<'; });
    out.write(p, special - p);
    if (special == end) break;
    out << (*special == '"' ? "&quot;" : *special == '&' ? "&amp;" : "&lt;");
    p = special + 1;
  }
}

// Writes the start tag, or the whole empty-element tag when the element has no children.
void write_start(std::ostream& out, const element& e, std::size_t depth) {
  indent(out, depth);
  out << '<' << e.name;
  for (const auto& [name, value] : e.attributes) {
    out << ' ' << name << "=\"";
    write_escaped(out, value);
    out << '"';
  }
  out << (e.children.empty() ? "/>\n" : ">\n");
}

void write_end(std::ostream& out, const element& e, std::size_t depth) {
  indent(out, depth);
  out << "</" << e.name << ">\n";
}

}  // namespace

void write_element(std::ostream& out, const element& top, std::size_t depth) {
  struct open_element {
    const element* e;
    std::size_t next_child;
  };
  write_start(out, top, depth);
  if (top.children.empty()) return;
  std::vector<open_element> open{{&top, 0}};
  while (!open.empty()) {
    open_element& last = open.back();
    std::size_t level = depth + open.size() - 1;
    if (last.next_child == last.e->children.size()) {
      write_end(out, *last.e, level);
      open.pop_back();
      continue;
    }
    const element* child = last.e->children[last.next_child++];
    write_start(out, *child, level + 1);
    if (!child->children.empty()) open.push_back({child, 0});
  }
}

}  // namespace xml
