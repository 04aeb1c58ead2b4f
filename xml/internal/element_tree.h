#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "xml/document.h"
#include "xml/internal/attribute_list.h"
#include "xml/internal/element_store.h"

namespace xml {

// The node interface over the library's element tree; a handle is the element pointer itself.
// Clients never see this type, only xml::document: every call they make on the tree goes through
// the virtual table, and the library needs to export none of these members.
class element_tree final : public document {
 public:
  element_tree() = default;
  ~element_tree() = default;
  element_tree(const element_tree&) = delete;
  element_tree& operator=(const element_tree&) = delete;

  // Deletes the whole tree.
  void clear() noexcept;
  // Takes the other tree's elements, which stay where they are, and gives it these. The tree
  // object itself stays: nodes of its clients point to it.
  void swap_elements(element_tree& other) noexcept;
  // A new element with a checked name (xml::invalid_name), the last child of parent; without a
  // parent it becomes the root, which the tree must not have yet.
  element* make_element(element* parent, std::string_view name);

  handle clone_handle(handle h) override;
  void release_handle(handle h) override;
  bool is_null(handle h) override;
  std::string name(handle h) override;
  attribute_iterator* attributes(handle h) override;
  bool get_attribute(handle h, const std::string& name, std::string& value) override;
  void set_attribute(handle h, const std::string& name, const std::string& value) override;
  element_iterator* children(handle h) override;
  element_iterator* children_named(handle h, const std::string& name) override;
  handle add_child(handle h, const std::string& name) override;
  void clear_element(handle h, bool attributes, bool children) override;
  void remove_element(handle h) override;
  handle add_child_with_attributes(handle h, const std::string& name, const attribute_text* attributes,
                                   std::size_t count) override;
  void read_attributes(handle h, attribute_reader& reader) override;

  element_store store;
  element* root_element = nullptr;  // null while the document is empty

 private:
  // A name for the tree: checked once, when the table does not hold it yet.
  name_table::id checked_name(std::string_view name);

  // Whether the handed attributes' names are unique and in the order an element keeps them; if
  // so, they are kept as the names found in order.
  bool in_name_order();

  std::vector<read_attribute> handed_;   // kept between calls for its room
  std::vector<read_attribute> ordered_;  // the last names found in order, texts the table's own
};

}  // namespace xml
