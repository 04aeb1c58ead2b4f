#include "xml/internal/element_tree.h"

#include <algorithm>
#include <utility>

#include "xml/internal/attribute_list.h"
#include "xml/internal/char_classes.h"
#include "xml/exceptions.h"

namespace xml {
namespace {

element* as_element(document::handle h) { return static_cast<element*>(h); }

class attribute_iterator final : public document::attribute_iterator {
 public:
  attribute_iterator(const name_table& names, const element& e) : names(names), owner(e), position(e) {}
  void first() override { position = xml::attribute_cursor(owner); }
  std::string current() override { return names.text(position.current().name); }
  void next() override { position.next(); }
  bool at_end() override { return position.at_end(); }

 private:
  const name_table& names;
  const element& owner;
  xml::attribute_cursor position;
};

// Walks the children, or those of one name. Before first() it stands at the end.
class child_iterator final : public document::element_iterator {
 public:
  child_iterator(name_table& names, element* e, const std::string* name)
      : names(names), owner(e), wanted(name != nullptr ? *name : std::string()), by_name(name != nullptr) {}
  void first() override {
    // Children are told by the name's number; a name the table lacks names no child.
    if (by_name) wanted_id = names.find(wanted);
    seek(by_name && wanted_id == name_table::none ? nullptr : owner->first_child);
  }
  document::handle current() override { return position; }
  void next() override { seek(position->next_sibling); }
  bool at_end() override { return position == nullptr; }

 private:
  void seek(element* from) {
    position = from;
    if (!by_name) return;
    while (position != nullptr && position->name != wanted_id) position = position->next_sibling;
  }

  name_table& names;
  element* owner;
  std::string wanted;
  bool by_name;
  name_table::id wanted_id = name_table::none;
  element* position = nullptr;
};

}  // namespace

// The names are numbered afresh: numbers found in order before mean nothing now.
void element_tree::clear() noexcept {
  root_element = nullptr;
  store.clear();
  ordered_.clear();
}

void element_tree::swap_elements(element_tree& other) noexcept {
  std::swap(store, other.store);
  std::swap(root_element, other.root_element);
  ordered_.clear();
  other.ordered_.clear();
}

name_table::id element_tree::checked_name(std::string_view name) {
  // The table holds checked names only.
  const name_table::id known = store.names.find(name);
  if (known != name_table::none) return known;
  if (!is_valid_name(name)) throw invalid_name();
  return store.names.intern(name);
}

element* element_tree::make_element(element* parent, std::string_view name) {
  element* e = store.make(parent, checked_name(name));
  if (parent == nullptr) root_element = e;
  return e;
}

document::handle element_tree::clone_handle(handle h) { return h; }

void element_tree::release_handle(handle) {}

bool element_tree::is_null(handle h) { return h == nullptr; }

std::string element_tree::name(handle h) { return store.names.text(as_element(h)->name); }

document::attribute_iterator* element_tree::attributes(handle h) {
  return new xml::attribute_iterator(store.names, *as_element(h));
}

bool element_tree::get_attribute(handle h, const std::string& name, std::string& value) {
  std::string_view found;
  const name_table::id wanted = store.names.find(name);
  if (wanted == name_table::none || !find_attribute(*as_element(h), wanted, found)) return false;
  value.assign(found);
  return true;
}

void element_tree::set_attribute(handle h, const std::string& name, const std::string& value) {
  xml::set_attribute(store, *as_element(h), checked_name(name), value);
}

document::element_iterator* element_tree::children(handle h) {
  return new child_iterator(store.names, as_element(h), nullptr);
}

document::element_iterator* element_tree::children_named(handle h, const std::string& name) {
  return new child_iterator(store.names, as_element(h), &name);
}

document::handle element_tree::add_child(handle h, const std::string& name) {
  return make_element(as_element(h), name);
}

void element_tree::clear_element(handle h, bool attributes, bool children) {
  element* e = as_element(h);
  if (attributes) store.free_attributes(*e);
  if (children) store.destroy_children(e);
}

// The element leaves its parent's list before it is freed, so the list never holds a freed
// element, not even for a moment.
void element_tree::remove_element(handle h) {
  element* e = as_element(h);
  if (e->parent == nullptr) return;  // the root goes only with clear()
  store.destroy(e);
}

// Every name is checked before the element is made, so a bad one leaves the tree as it was.
document::handle element_tree::add_child_with_attributes(handle h, const std::string& name,
                                                         const attribute_text* attributes, std::size_t count) {
  handed_.clear();
  // A save hands over the same names in the same order element after element: names found in
  // order once need neither a lookup nor a comparing of texts again.
  bool as_before = count == ordered_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const attribute_text& a = attributes[i];
    const bool same = i < ordered_.size() && same_name(ordered_[i].name, a.name);
    handed_.push_back({a.name, a.value, same ? ordered_[i].id : checked_name(a.name)});
    as_before = as_before && same;
  }
  element* e = make_element(as_element(h), name);
  if (as_before || in_name_order()) {
    pack_attributes(store, *e, handed_);
  } else {
    assign_attributes(store, *e, handed_);
  }
  return e;
}

bool element_tree::in_name_order() {
  const auto out_of_order = [](const read_attribute& a, const read_attribute& b) { return !(a.name < b.name); };
  if (std::adjacent_find(handed_.begin(), handed_.end(), out_of_order) != handed_.end()) return false;
  ordered_.clear();
  for (const read_attribute& a : handed_) ordered_.push_back({store.names.text(a.id), {}, a.id});
  return true;
}

void element_tree::read_attributes(handle h, attribute_reader& reader) {
  for (attribute_cursor at(*as_element(h)); !at.at_end(); at.next()) {
    const attribute a = at.current();
    reader.take({store.names.text(a.name), a.value});
  }
}

}  // namespace xml
