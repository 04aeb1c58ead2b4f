#include "core/archive.h"

#include <array>

namespace xml {

void string_binding::serialize(archive& ar) const {
  if (ar.loading) {
    if (!ar.get_attribute(*name, *value)) *value = *fallback;
    return;
  }
  if (*value == *fallback) return;
  if (ar.is_null()) throw attribute_not_found();
  ar.set_attribute(*name, *value);
}

namespace {

using Affine = types::basic_affine<double>;

struct affine_member {
  std::string name;
  double Affine::*value;
};

// Names made once: a std::string per attribute and transformation would cost more than the
// attribute's lookup. In the order of their texts, which is the order an element keeps them in,
// so a saved element's attributes need no sorting.
const std::array<affine_member, 6>& affine_members() {
  static const std::array<affine_member, 6> members{{{"x", &Affine::x},
                                                     {"xx", &Affine::xx},
                                                     {"xy", &Affine::xy},
                                                     {"y", &Affine::y},
                                                     {"yx", &Affine::yx},
                                                     {"yy", &Affine::yy}}};
  return members;
}

// Members at their identity values, and those that are not numbers, are not written.
template <class Put>
void put_affine(const Affine& transform, Put&& put) {
  constexpr Affine identity;
  for (const affine_member& member : affine_members()) {
    const double value = transform.*member.value;
    if (value != identity.*member.value && value == value) put(member.name, value);
  }
}

// The whole numbers that the node reads directly are read here the same way into the kept
// text; any other text goes the node's way, with its stream.
void load_affine(node& element, Affine& transform, std::string& text) {
  constexpr Affine identity;
  for (const affine_member& member : affine_members()) {
    double& value = transform.*member.value;
    if (!element.document->get_attribute(element.handle, member.name, text)) {
      value = identity.*member.value;
    } else if (!detail::parse_whole_number(text, value)) {
      value = element.attribute_or<double>(member.name, identity.*member.value);
    }
  }
}

}  // namespace

void serialize_affine(archive& ar, Affine& transform) {
  if (ar.loading) {
    std::string text;
    if (ar.is_null()) {
      transform = Affine{};
    } else {
      load_affine(ar, transform, text);
    }
    return;
  }
  put_affine(transform, [&ar](const std::string& name, double value) { ar.set_attribute<double>(name, value); });
}

void serialize_children(archive& ar, const std::string& name, std::vector<Affine>& list) {
  if (!ar.loading) {
    if (ar.is_null()) {
      for (Affine& entry : list) serialize_child(ar, name, entry, serialize_affine);
      return;
    }
    for (const Affine& entry : list) {
      char digits[6 * 24];
      char* end = digits;
      std::array<document::attribute_text, 6> attributes;
      std::size_t count = 0;
      put_affine(entry, [&](const std::string& member, double value) {
        char* const start = end;
        end = detail::format_six_digits(start, value);
        attributes[count++] = {member, std::string_view(start, static_cast<std::size_t>(end - start))};
      });
      const node element(ar.document, ar.document->add_child_with_attributes(ar.handle, name, attributes.data(), count));
    }
    return;
  }
  std::string text;
  detail::load_children(ar, name, list, [&text](node element, Affine& entry) { load_affine(element, entry, text); });
}

}  // namespace xml
