#include "core/archive.h"

#include <array>
#include <optional>
#include <string_view>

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
// attribute's lookup.
const std::array<affine_member, 6>& affine_members() {
  static const std::array<affine_member, 6> members{{{"x", &Affine::x},
                                                     {"y", &Affine::y},
                                                     {"xx", &Affine::xx},
                                                     {"xy", &Affine::xy},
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

// The place in affine_members() of the member an attribute's name stands for; none for others.
// Told by its letters, in the table's order (x, y, then xx, xy, yx, yy): this runs for every
// attribute of a project's motion.
std::optional<std::size_t> member_named(std::string_view name) {
  const auto axis = [](char c) -> std::size_t { return c == 'x' ? 0 : c == 'y' ? 1 : 2; };
  if (name.size() == 1 && axis(name[0]) < 2) return axis(name[0]);
  if (name.size() == 2 && axis(name[0]) < 2 && axis(name[1]) < 2) return 2 + 2 * axis(name[0]) + axis(name[1]);
  return std::nullopt;
}

// Takes the members from one walk over the element's attributes. A text the node reads directly
// is read here the same way; the members with any other text are marked, for the node's way.
class affine_reader final : public document::attribute_reader {
 public:
  explicit affine_reader(Affine& transform) : transform_(transform) {}
  void take(const document::attribute_text& attribute) override {
    const std::optional<std::size_t> i = member_named(attribute.name);
    if (i && !detail::parse_whole_number(attribute.value, transform_.*affine_members()[*i].value)) unread[*i] = true;
  }

  std::array<bool, 6> unread{};

 private:
  Affine& transform_;
};

// Members the element lacks are at their identity values; a text that is not a plain number
// goes the node's way, with its stream.
void load_affine(node& element, Affine& transform) {
  constexpr Affine identity;
  transform = identity;
  affine_reader reader(transform);
  element.document->read_attributes(element.handle, reader);
  for (std::size_t i = 0; i < reader.unread.size(); ++i) {
    const affine_member& member = affine_members()[i];
    if (reader.unread[i]) transform.*member.value = element.attribute_or<double>(member.name, identity.*member.value);
  }
}

}  // namespace

void serialize_affine(archive& ar, Affine& transform) {
  if (ar.loading) {
    if (ar.is_null()) {
      transform = Affine{};
    } else {
      load_affine(ar, transform);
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
    std::string text;
    for (const Affine& entry : list) {
      const node element(ar.document, ar.document->add_child(ar.handle, name));
      put_affine(entry, [&](const std::string& member, double value) {
        char digits[32];
        text.assign(digits, detail::format_six_digits(digits, value));
        element.document->set_attribute(element.handle, member, text);
      });
    }
    return;
  }
  detail::load_children(ar, name, list, [](node element, Affine& entry) { load_affine(element, entry); });
}

}  // namespace xml
