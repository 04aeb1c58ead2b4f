#pragma once
// The archive that one serialize function per record type reads and writes with, and the
// bindings of the values the core stores: string attributes with defaults, child records, the
// affine transformation and the two-dimensional size.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "model/types/affine.h"
#include "xml/node.h"

namespace xml {

// The element the serialize functions currently work on, and the direction of the pass.
class archive : public node {
 public:
  archive(const node& element, bool loading) : node(element), loading(loading) {}
  void move_to(const node& element) { node::operator=(element); }

  bool loading;
};

// One string attribute with a default: a value equal to its default is not written, and a
// missing attribute loads as the default.
struct string_binding {
  const std::string* name;
  std::string* value;
  const std::string* fallback;

  void serialize(archive& ar) const;
};

// Runs `body(ar, record)` on the child element `name`: loading, the one child of that name (a
// null node when there is none; xml::ambiguous when there are several); saving, a new last
// child. The archive stands on its element again afterwards.
template <class T, class Body>
void serialize_child(archive& ar, const std::string& name, T& record, Body&& body) {
  node kept(ar);
  if (ar.loading) {
    ar.move_to(kept.child(filter(name), node()));
  } else {
    ar.move_to(kept.add_child(name));
  }
  body(ar, record);
  ar.move_to(kept);
}

// The same with the record type's own body, the overload serialize_body(archive&, T&).
template <class T>
void serialize_child(archive& ar, const std::string& name, T& record) {
  serialize_child(ar, name, record, [](archive& a, T& r) { serialize_body(a, r); });
}

// Like serialize_child, for a record with a default: saving writes nothing when the record
// equals `fallback`; loading without such a child gives `fallback` and runs no body.
template <class T, class Body>
void serialize_child_or(archive& ar, const std::string& name, T& record, const T& fallback, Body&& body) {
  if (!ar.loading) {
    if (!(record == fallback)) serialize_child(ar, name, record, body);
    return;
  }
  node kept(ar);
  const node found = kept.child(filter(name), node());
  if (found.is_null()) {
    record = fallback;
    return;
  }
  ar.move_to(found);
  body(ar, record);
  ar.move_to(kept);
}

template <class T>
void serialize_child_or(archive& ar, const std::string& name, T& record, const T& fallback) {
  serialize_child_or(ar, name, record, fallback, [](archive& a, T& r) { serialize_body(a, r); });
}

namespace detail {
// Loading a list: sizes it to the number of children `name` and hands child i with entry i to
// `read(node, entry)`. Counted first, then read in a second pass: a million transforms take no
// list of nodes.
template <class List, class Read>
void load_children(archive& ar, const std::string& name, List& list, Read&& read) {
  list.clear();
  if (ar.is_null()) return;
  const std::unique_ptr<document::element_iterator> children(ar.document->children_named(ar.handle, name));
  std::size_t count = 0;
  for (children->first(); !children->at_end(); children->next()) ++count;
  list.resize(count);
  auto entry = list.begin();
  for (children->first(); !children->at_end(); children->next()) read(node(ar.document, children->current()), *entry++);
}
}  // namespace detail

// A list as the children `name`, one per entry in order. Loading sizes the list to the number
// of such children (other children are ignored) and reads entry i from child i with
// `body(archive, entry)`; a list of owned pointers gets each entry made by its body, so a
// failure part-way leaves every entry made so far in the list. Saving appends one child per
// entry, also for an entry that writes nothing.
template <class List, class Body>
void serialize_children(archive& ar, const std::string& name, List& list, Body&& body) {
  if (!ar.loading) {
    for (auto& entry : list) serialize_child(ar, name, entry, body);
    return;
  }
  detail::load_children(ar, name, list, [&body](const node& element, typename List::value_type& entry) {
    archive child_ar(element, true);
    body(child_ar, entry);
  });
}

template <class List>
void serialize_children(archive& ar, const std::string& name, List& list) {
  serialize_children(ar, name, list, [](archive& a, typename List::value_type& r) { serialize_body(a, r); });
}

// One attribute that is always written and must be there when loading (xml::attribute_not_found
// when missing, xml::attribute_parse_error when unreadable).
template <class T>
void serialize_attribute(archive& ar, const std::string& name, T& value) {
  if (ar.loading) {
    value = ar.attribute<T>(name);
  } else {
    ar.set_attribute<T>(name, value);
  }
}

// One attribute with a default: not written when equal to it; missing or unreadable, it loads
// as the default. A string is the whole attribute text, blanks included.
template <class T>
void serialize_attribute_or(archive& ar, const std::string& name, T& value, const T& fallback) {
  if constexpr (std::is_same_v<T, std::string>) {
    string_binding{&name, &value, &fallback}.serialize(ar);
  } else if (ar.loading) {
    value = ar.attribute_or<T>(name, fallback);
  } else if (!(value == fallback)) {
    ar.set_attribute<T>(name, value);
  }
}

// The attributes "x", "y", "xx", "xy", "yx", "yy"; members at their identity values (and
// members that are not numbers) are not written.
void serialize_affine(archive& ar, types::basic_affine<double>& transform);
inline void serialize_body(archive& ar, types::basic_affine<double>& transform) { serialize_affine(ar, transform); }

// A list of transformations, each entry as serialize_affine has it, with the rules of the list
// form above. Chosen over the general form: it works on the document's handles directly and
// keeps one text for every value, as a project holds a million transformations.
void serialize_children(archive& ar, const std::string& name, std::vector<types::basic_affine<double>>& list);

// A size of two unsigned ints, its members `sx` and `sy`, under the attributes of the same
// names; 0 is not written and is what a missing attribute loads as.
template <class Size>
void serialize_size(archive& ar, Size& size) {
  for (auto [name, value] : {std::pair{"sx", &size.sx}, std::pair{"sy", &size.sy}}) {
    if (ar.loading) {
      *value = ar.attribute_or<unsigned int>(name, 0u);
    } else if (*value != 0) {
      ar.set_attribute<unsigned int>(name, *value);
    }
  }
}

}  // namespace xml
