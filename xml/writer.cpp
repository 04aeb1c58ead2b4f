#include "xml/internal/writer.h"

#include <ostream>
#include <string>
#include <string_view>

#include "xml/internal/attribute_list.h"
#include "xml/internal/value_scan.h"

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
    const char* special = value_end(p, end, '"');
    out.put(std::string_view(p, static_cast<std::size_t>(special - p)));
    if (special == end) break;
    out.put(*special == '"' ? "&quot;" : *special == '&' ? "&amp;" : "&lt;");
    p = special + 1;
  }
}

// Writes the start tag, or the whole empty-element tag when the element has no children.
void put_start(text_buffer& out, const name_table& names, const element& e, std::size_t depth) {
  out.indent(depth);
  out.put('<');
  out.put(names.text(e.name));
  for (attribute_cursor at(e); !at.at_end(); at.next()) {
    const attribute a = at.current();
    out.put(' ');
    out.put(names.text(a.name));
    out.put("=\"");
    put_escaped(out, a.value);
    out.put('"');
  }
  out.put(e.first_child == nullptr ? "/>\n" : ">\n");
  out.pass_on_when_full();
}

void put_end(text_buffer& out, const name_table& names, const element& e, std::size_t depth) {
  out.indent(depth);
  out.put("</");
  out.put(names.text(e.name));
  out.put(">\n");
  out.pass_on_when_full();
}

}  // namespace

void write_element(std::ostream& stream, const name_table& names, const element& top, std::size_t depth) {
  text_buffer out(stream);
  put_start(out, names, top, depth);
  // The open elements are the chain of parents from the current one up to `top`.
  const element* open = top.first_child != nullptr ? &top : nullptr;
  const element* next = top.first_child;
  std::size_t level = depth + 1;
  while (open != nullptr) {
    if (next == nullptr) {
      put_end(out, names, *open, level - 1);
      if (open == &top) break;
      next = open->next_sibling;
      open = open->parent;
      --level;
      continue;
    }
    put_start(out, names, *next, level);
    if (next->first_child != nullptr) {
      open = next;
      next = next->first_child;
      ++level;
    } else {
      next = next->next_sibling;
    }
  }
  out.pass_on();
}

}  // namespace xml
