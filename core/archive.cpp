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

// A number for each name a member has, told by its letters (x 0, xx 1, xy 2, y 3, yx 4, yy 5);
// none for other names. This runs for every attribute of a project's motion.
std::optional<std::size_t> member_code(std::string_view name) {
  const auto axis = [](char c) -> std::size_t { return c == 'x' ? 0 : c == 'y' ? 1 : 2; };
  if (name.empty() || name.size() > 2 || axis(name[0]) > 1) return std::nullopt;
  if (name.size() == 1) return 3 * axis(name[0]);
  if (axis(name[1]) > 1) return std::nullopt;
  return 3 * axis(name[0]) + 1 + axis(name[1]);
}

// The place in affine_members() of the member an attribute's name stands for; none for others.
std::optional<std::size_t> member_named(std::string_view name) {
  static const std::array<std::size_t, 6> places = [] {
    std::array<std::size_t, 6> by_code{};
    for (std::size_t i = 0; i < affine_members().size(); ++i) by_code[*member_code(affine_members()[i].name)] = i;
    return by_code;
  }();
  const std::optional<std::size_t> code = member_code(name);
  if (!code) return std::nullopt;
  return places[*code];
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
  detail::load_children(ar, name, list, [](node element, Affine& entry) { load_affine(element, entry); });
}

}  // namespace xml
