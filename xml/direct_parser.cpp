#include "xml/internal/direct_parser.h"

#include "xml/internal/build_state.h"
#include "xml/internal/char_classes.h"
#include "xml/internal/named_references.h"
#include "xml/internal/value_scan.h"

namespace xml {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

const char* skip_space(const char* at, const char* last) {
  while (at != last && is_space(*at)) ++at;
  return at;
}

// The end of the Name that starts at `at`; `at` itself when none does.
const char* name_end(const char* at, const char* last, const byte_class& start, const byte_class& rest) {
  if (at == last || !start.test(*at)) return at;
  for (++at; at != last && rest.test(*at); ++at) {
  }
  return at;
}

}  // namespace

direct_parser::direct_parser(element_tree& tree)
    : tree_(tree), name_start_(name_start_bytes()), name_rest_(name_bytes()) {}

const char* direct_parser::feed(const char* first, const char* last, bool at_end) {
  const char* at = first;
  for (;;) {
    if (place_ == place::in_content) {
      while (at != last && *at != '<') {
        if (*at == '&' || *at == ']') return nullptr;
        ++at;
      }
    } else {
      at = skip_space(at, last);
      if (at != last && (place_ == place::after_root || *at != '<')) return nullptr;
    }
    if (at == last) return !at_end || place_ == place::after_root ? at : nullptr;
    const char* piece = at;
    step result = step::cut;
    if (at + 1 != last) result = at[1] == '/' ? end_tag(at, last) : start_tag(at, last);
    if (result == step::declined || (result == step::cut && at_end)) return nullptr;
    if (result == step::cut) return piece;
  }
}

direct_parser::step direct_parser::start_tag(const char*& at, const char* last) {
  const char* p = at + 1;
  const char* name_last = name_end(p, last, name_start_, name_rest_);
  if (name_last == last) return step::cut;
  if (name_last == p) return step::declined;
  const std::string_view name(p, static_cast<std::size_t>(name_last - p));
  p = name_last;
  read_.clear();
  decoded_values_.clear();
  decoded_.clear();
  known_ = 0;
  for (;;) {
    const char* before = p;
    p = skip_space(p, last);
    if (p == last) return step::cut;
    if (*p == '/' || *p == '>') break;
    if (p == before) return step::declined;  // an attribute follows white space
    if (const step s = attribute(p, last); s != step::done) return s;
  }
  const bool empty = *p == '/';
  if (empty) {
    if (p + 1 == last) return step::cut;
    if (p[1] != '>') return step::declined;
    ++p;
  }
  if (depth_ >= max_nesting_depth) return step::declined;
  element_store& store = tree_.store;
  if (!same_name(last_tag_.text, name)) {
    const name_table::id id = store.names.intern(name);
    last_tag_ = {store.names.text(id), id};
  }
  element* e = store.make(current_, last_tag_.id);
  if (current_ == nullptr) tree_.root_element = e;
  if (!read_.empty()) take_attributes(*e);
  if (!empty) {
    current_ = e;
    ++depth_;
    place_ = place::in_content;
  } else if (current_ == nullptr) {
    place_ = place::after_root;
  }
  at = p + 1;
  return step::done;
}

direct_parser::step direct_parser::attribute(const char*& at, const char* last) {
  const char* name_last = name_end(at, last, name_start_, name_rest_);
  if (name_last == last) return step::cut;
  if (name_last == at) return step::declined;
  const std::string_view name(at, static_cast<std::size_t>(name_last - at));
  const std::size_t place = read_.size();
  read_attribute& a = read_.emplace_back();
  a.name = name;
  if (place < last_attributes_.size() && same_name(last_attributes_[place].text, name)) {
    a.id = last_attributes_[place].id;
    ++known_;
  }
  const char* p = skip_space(name_last, last);
  if (p == last) return step::cut;
  if (*p != '=') return step::declined;
  p = skip_space(p + 1, last);
  if (p == last) return step::cut;
  if (*p != '"' && *p != '\'') return step::declined;
  at = p;
  return value(at, last, *p);
}

// A value in quotes at `at`; kept as a view into the text unless it holds a reference.
// A value in quotes at `at`; kept as a view into the text unless it holds a reference.
direct_parser::step direct_parser::value(const char*& at, const char* last, char quote) {
  const char* start = at + 1;
  const char* p = value_end(start, last, quote);
  if (p == last) return step::cut;
  if (*p == '<') return step::declined;
  if (*p == quote) {
    read_.back().value = std::string_view(start, static_cast<std::size_t>(p - start));
    at = p + 1;
    return step::done;
  }
  decoded_value& d = decoded_values_.emplace_back();
  d.attribute = read_.size() - 1;
  d.at = decoded_.size();
  decoded_.append(start, p);
  while (*p != quote) {
    if (*p == '<') return step::declined;
    if (*p == '&') {
      const std::string_view rest(p, static_cast<std::size_t>(last - p));
      std::size_t length = 0;
      const char byte = named_reference(rest, length);
      // A reference cut by the end of the piece may be whole in the next one.
      if (byte == 0) return rest.size() < 6 && rest.find(quote) == std::string_view::npos ? step::cut : step::declined;
      decoded_.push_back(byte);
      p += length;
    } else {
      decoded_.push_back(*p++);
    }
    if (p == last) return step::cut;
  }
  d.size = decoded_.size() - d.at;
  at = p + 1;
  return step::done;
}

// The attributes of the whole start tag go to its element. Names that begin the last tag's
// list, in its order, are in order, unique and known.
void direct_parser::take_attributes(element& e) {
  for (const decoded_value& d : decoded_values_)
    read_[d.attribute].value = std::string_view(decoded_).substr(d.at, d.size);
  element_store& store = tree_.store;
  if (known_ == read_.size()) {
    pack_attributes(store, e, read_);
    return;
  }
  assign_attributes(store, e, read_);
  last_attributes_.clear();
  for (const read_attribute& a : read_) last_attributes_.push_back({store.names.text(a.id), a.id});
}

direct_parser::step direct_parser::end_tag(const char*& at, const char* last) {
  const char* p = at + 2;
  const char* name_last = name_end(p, last, name_start_, name_rest_);
  if (name_last == last) return step::cut;
  if (name_last == p || current_ == nullptr) return step::declined;
  if (tree_.store.names.text(current_->name) != std::string_view(p, static_cast<std::size_t>(name_last - p)))
    return step::declined;
  p = skip_space(name_last, last);
  if (p == last) return step::cut;
  if (*p != '>') return step::declined;
  current_ = current_->parent;
  --depth_;
  if (current_ == nullptr) place_ = place::after_root;
  at = p + 1;
  return step::done;
}

bool parse_directly(element_tree& tree, std::string_view text) {
  direct_parser parser(tree);
  return parser.feed(text.data(), text.data() + text.size(), true) != nullptr;
}

}  // namespace xml
