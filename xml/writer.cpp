#include "xml/internal/writer.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "xml/internal/attribute_list.h"
#include "xml/internal/short_copy.h"
#include "xml/internal/value_scan.h"

namespace xml {
namespace {

// Whether the value holds a byte to escape, tested eight bytes at a time (words that overlap at
// the end).
bool needs_escape(std::string_view value) {
  const char* p = value.data();
  const std::size_t n = value.size();
  const auto word_at = [](const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
  };
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 <= n; i += 8)
      if (has_value_end(word_at(p + i), '"')) return true;
    return has_value_end(word_at(p + n - 8), '"');
  }
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] == '"' || p[i] == '&' || p[i] == '<') return true;
  return false;
}

// The text gathers in a buffer that goes to the stream in large pieces: a stream call per tag,
// name and value would cost more than building the text.
class text_buffer {
 public:
  explicit text_buffer(std::ostream& out)
      : out_(out), text_(std::make_unique_for_overwrite<char[]>(kCapacity)), at_(text_.get()) {}
  text_buffer(const text_buffer&) = delete;
  text_buffer& operator=(const text_buffer&) = delete;
  ~text_buffer() = default;

  void put(std::string_view piece) {
    if (piece.size() > room()) {
      pass_on();
      if (piece.size() > kCapacity) {
        out_.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        return;
      }
    }
    copy_short(at_, piece.data(), piece.size());
    at_ += piece.size();
  }
  void put(char c) {
    if (room() == 0) pass_on();
    *at_++ = c;
  }
  void indent(std::size_t depth) {
    static constexpr std::string_view kSpaces = "                ";
    for (; depth > kSpaces.size(); depth -= kSpaces.size()) put(kSpaces);
    put(kSpaces.substr(0, depth));
  }
  // Hands a full buffer to the stream; called between tags.
  void pass_on_when_full() {
    if (static_cast<std::size_t>(at_ - text_.get()) >= kPiece) pass_on();
  }
  void pass_on() {
    out_.write(text_.get(), at_ - text_.get());
    at_ = text_.get();
  }

 private:
  static constexpr std::size_t kPiece = std::size_t{1} << 20;
  static constexpr std::size_t kCapacity = kPiece + kPiece / 4;
  std::size_t room() const { return static_cast<std::size_t>(text_.get() + kCapacity - at_); }

  std::ostream& out_;
  std::unique_ptr<char[]> text_;
  char* at_;
};

// What comes before each attribute's value, ` name="`, made once per name of the document.
class attribute_openings {
 public:
  explicit attribute_openings(const name_table& names) : names_(names) {}
  std::string_view of(name_table::id name) {
    if (name >= openings_.size()) openings_.resize(name + 1);
    std::string& opening = openings_[name];
    if (opening.empty()) opening.append(" ").append(names_.text(name)).append("=\"");
    return opening;
  }

 private:
  const name_table& names_;
  std::vector<std::string> openings_;
};

void put_escaped(text_buffer& out, std::string_view value) {
  if (!needs_escape(value)) {
    out.put(value);
    return;
  }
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
void put_start(text_buffer& out, const name_table& names, attribute_openings& openings, const element& e,
               std::size_t depth) {
  out.indent(depth);
  out.put('<');
  out.put(names.text(e.name));
  for (attribute_cursor at(e); !at.at_end(); at.next()) {
    const attribute a = at.current();
    out.put(openings.of(a.name));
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
  attribute_openings openings(names);
  put_start(out, names, openings, top, depth);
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
    put_start(out, names, openings, *next, level);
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
