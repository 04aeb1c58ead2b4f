// The operations of xml::node, compiled into each client of the XML library.
#include <memory>

#include "xml/node.h"

namespace xml {

node::node(const node& other) {
  if (other.is_null()) return;
  document = other.document;
  handle = document->clone_handle(other.handle);
}

node& node::operator=(const node& other) {
  // The clone is taken before the own handle goes, so that a node assigned to itself (or to a
  // copy of its own handle) keeps its element.
  xml::document* owner = other.is_null() ? nullptr : other.document;
  xml::document::handle cloned = owner ? owner->clone_handle(other.handle) : nullptr;
  if (!is_null()) document->release_handle(handle);
  document = owner;
  handle = cloned;
  return *this;
}

bool node::get_attribute(const std::string& name, std::string& value) const {
  return !is_null() && document->get_attribute(handle, name, value);
}

void node::set_attribute(const std::string& name, const std::string& value) {
  if (!is_null()) document->set_attribute(handle, name, value);
}

node node::add_child(const std::string& name) {
  if (is_null()) return node();
  return node(document, document->add_child(handle, name));
}

void node::select(std::list<node>& chosen, filter wanted) const {
  if (is_null()) return;
  const std::unique_ptr<xml::document::element_iterator> children(
      wanted.tag.empty() ? document->children(handle) : document->children_named(handle, wanted.tag));
  for (children->first(); !children->at_end(); children->next()) {
    const node found(document, children->current());
    chosen.push_back(found);
  }
}

node node::child(filter wanted, node fallback) const {
  std::list<node> chosen;
  select(chosen, wanted);
  if (chosen.empty()) return fallback;
  if (chosen.size() > 1) throw ambiguous(wanted.describe());
  return chosen.front();
}

std::stringstream& node::reset_stream(const std::string& text) {
  if (!stream) {
    stream.emplace();
    stream->imbue(std::locale::classic());
  }
  stream->clear();
  stream->str(text);
  return *stream;
}

std::istream& parse_enum_name(std::istream& in, int& value, const char* const* words, int count) {
  std::string word;
  in >> word;
  for (int i = 0; i < count; ++i) {
    if (word == words[i]) {
      value = i;
      return in;
    }
  }
  in.setstate(in.rdbuf() ? std::ios_base::failbit : std::ios_base::failbit | std::ios_base::badbit);
  return in;
}

}  // namespace xml
