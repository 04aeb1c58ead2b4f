#include "xml/internal/element_tree.h"

#include <algorithm>
#include <memory>

#include "xml/internal/char_classes.h"
#include "xml/internal/element.h"
#include "xml/exceptions.h"

namespace xml {
namespace {

element* as_element(document::handle h) { return static_cast<element*>(h); }

class attribute_iterator final : public document::attribute_iterator {
 public:
  explicit attribute_iterator(element* e) : owner(e), position(e->attributes.end()) {}
  void first() override { position = owner->attributes.begin(); }
  std::string current() override { return std::string((*position).name); }
  void next() override { ++position; }
  bool at_end() override { return position == owner->attributes.end(); }

 private:
  element* owner;
  attribute_map::const_iterator position;
};

class child_iterator final : public document::element_iterator {
 public:
  explicit child_iterator(element* e) : owner(e) {}
  void first() override { position = 0; }
  document::handle current() override { return owner->children[position]; }
  void next() override { ++position; }
  bool at_end() override { return position >= owner->children.size(); }

 private:
  element* owner;
  std::size_t position = 0;
};

class named_child_iterator final : public document::element_iterator {
 public:
  named_child_iterator(element* e, const std::string& name) : owner(e), wanted(name) {}
  void first() override { seek(0); }
  document::handle current() override { return owner->children[position]; }
  void next() override { seek(position + 1); }
  bool at_end() override { return position >= owner->children.size(); }

 private:
  void seek(std::size_t from) {
    const auto& list = owner->children;
    auto found = std::find_if(list.begin() + static_cast<std::ptrdiff_t>(std::min(from, list.size())),
                              list.end(), [&](const element* c) { return c->name == wanted; });
    position = static_cast<std::size_t>(found - list.begin());
  }

  element* owner;
  std::string wanted;
  std::size_t position = 0;
};

}  // namespace

element_tree::~element_tree() { clear(); }

void element_tree::clear() noexcept {
  element* old = root_element;
  root_element = nullptr;
  if (old != nullptr) delete_element(old);
}

document::handle element_tree::clone_handle(handle h) { return h; }

void element_tree::release_handle(handle) {}

bool element_tree::is_null(handle h) { return h == nullptr; }

std::string element_tree::name(handle h) { return as_element(h)->name; }

document::attribute_iterator* element_tree::attributes(handle h) {
  return new xml::attribute_iterator(as_element(h));
}

bool element_tree::get_attribute(handle h, const std::string& name, std::string& value) {
  auto& attributes = as_element(h)->attributes;
  auto found = attributes.find(name);
  if (found == attributes.end()) return false;
  value = (*found).value;
  return true;
}

void element_tree::set_attribute(handle h, const std::string& name, const std::string& value) {
  auto& attributes = as_element(h)->attributes;
  if (attributes.find(name) == attributes.end() && !is_valid_name(name)) throw invalid_name();
  attributes.set(name, value);
}

document::element_iterator* element_tree::children(handle h) { return new child_iterator(as_element(h)); }

document::element_iterator* element_tree::children_named(handle h, const std::string& name) {
  return new named_child_iterator(as_element(h), name);
}

document::handle element_tree::add_child(handle h, const std::string& name) {
  element* parent = as_element(h);
  std::unique_ptr<element> child(make_child(parent, name));
  parent->children.push_back(child.get());
  return child.release();
}

void element_tree::clear_element(handle h, bool attributes, bool children) {
  element* e = as_element(h);
  if (attributes) e->attributes.clear();
  if (children) {
    for (element* child : e->children) delete_element(child);
    e->children.clear();
  }
}

// The element leaves its parent's list before it is deleted, so the list never holds a freed
// pointer, not even for a moment.
void element_tree::remove_element(handle h) {
  element* e = as_element(h);
  if (e->parent == nullptr) return;  // the root goes only with clear()
  auto& siblings = e->parent->children;
  siblings.erase(std::find(siblings.begin(), siblings.end(), e));
  delete_element(e);
}

}  // namespace xml
