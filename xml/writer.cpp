#include "xml/internal/writer.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace xml {
namespace {

// The text gathers in a buffer that goes to the stream in large pieces: a stream call per tag,
// name and value would cost more than building the text.
class text_buffer {
 public:
  explicit text_buffer(std::ostream& out) : out_(out) { text_.reserve(kPiece + kPiece / 4); }
  text_buffer(const text_buffer&) = delete;
  text_buffer& operator=(const text_buffer&) = delete;
  ~text_buffer() = default;

  void put(std::string_view piece) { text_.append(piece); }
  void put(char c) { text_.push_back(c); }
  void indent(std::size_t depth) { text_.append(depth, ' '); }
  // Hands a full buffer to the stream; called between tags.
  void pass_on_when_full() {
    if (text_.size() >= kPiece) pass_on();
  }
  void pass_on() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }

 private:
  static constexpr std::size_t kPiece = std::size_t{1} << 20;
  std::ostream& out_;
  std::string text_;
};

void put_escaped(text_buffer& out, std::string_view value) {
  const char* p = value.data();
  const char* end = p + value.size();
  while (p != end) {
    const char* special = std::find_if(p, end, [](char c) { return c == '"' || c == '&' || c == '<'; });
    out.put(std::string_view(p, static_cast<std::size_t>(special - p)));
    if (special == end) break;
    out.put(*special == '"' ? "&quot;" : *special == '&' ? "&amp;" : "&lt;");
    p = special + 1;
  }
}

// Writes the start tag, or the whole empty-element tag when the element has no children.
void put_start(text_buffer& out, const element& e, std::size_t depth) {
  out.indent(depth);
  out.put('<');
  out.put(e.name);
  for (const auto& [name, value] : e.attributes) {
    out.put(' ');
    out.put(name);
    out.put("=\"");
    put_escaped(out, value);
    out.put('"');
  }
  out.put(e.children.empty() ? "/>\n" : ">\n");
  out.pass_on_when_full();
}

void put_end(text_buffer& out, const element& e, std::size_t depth) {
  out.indent(depth);
  out.put("</");
  out.put(e.name);
  out.put(">\n");
  out.pass_on_when_full();
}

}  // namespace

void write_element(std::ostream& stream, const element& top, std::size_t depth) {
  struct open_element {
    const element* e;
    std::size_t next_child;
  };
  text_buffer out(stream);
  put_start(out, top, depth);
  std::vector<open_element> open;
  if (!top.children.empty()) open.push_back({&top, 0});
  while (!open.empty()) {
    open_element& last = open.back();
    std::size_t level = depth + open.size() - 1;
    if (last.next_child == last.e->children.size()) {
      put_end(out, *last.e, level);
      open.pop_back();
      continue;
    }
    const element* child = last.e->children[last.next_child++];
    put_start(out, *child, level + 1);
    if (!child->children.empty()) open.push_back({child, 0});
  }
  out.pass_on();
}

}  // namespace xml
