#pragma once
// The archive that one serialize function per record type reads and writes with, and the
// bindings of the values the core stores: string attributes with defaults, child records, the
// affine transformation and the two-dimensional size.
#include <string>

#include "core/xml_node.h"
#include "model/types/affine.h"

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

// The attributes "x", "y", "xx", "xy", "yx", "yy"; members at their identity values (and
// members that are not numbers) are not written.
void serialize_affine(archive& ar, types::basic_affine<double>& transform);
inline void serialize_body(archive& ar, types::basic_affine<double>& transform) { serialize_affine(ar, transform); }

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
