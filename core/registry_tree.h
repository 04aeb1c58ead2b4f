#pragma once
// The registry seen as an element tree: keys are elements, their values attributes (the default
// value is the attribute with the empty name), so that xml::node code walks, reads and writes it
// as it does an XML document. Every failing registry call throws an xtd::exception worded from
// the code the call returned.
#include <string>

#include "platform/win32/registry.h"
#include "xml/node.h"

class RegistryTree final : public xml::document {
 public:
  // The element handle: an open key and the element's name.
  struct Key {
    win32::reg_key hkey = nullptr;  // owned: closed when the record is released
    std::string name;
  };

  // A tree on one of the predefined roots (win32::classes_root() and the like).
  explicit RegistryTree(win32::reg_key predefined);
  ~RegistryTree();
  RegistryTree(const RegistryTree&) = delete;
  RegistryTree& operator=(const RegistryTree&) = delete;

  // A node on the root key, whose name is empty.
  xml::node Root();
  // Deletes the subkey (a path of names separated by backslashes) under the root key; a key
  // that has subkeys is not deleted.
  void DeleteSubkey(const std::string& name);
  // Deletes the key's values and, one level deep, its subkeys, always at position 0.
  void ClearKey(handle h, bool attributes, bool children);

  handle clone_handle(handle h) override;
  void release_handle(handle h) override;
  bool is_null(handle h) override;
  std::string name(handle h) override;
  attribute_iterator* attributes(handle h) override;
  // The value's data as text: a string value without its terminating zero; a value of zero
  // size is the empty text.
  bool get_attribute(handle h, const std::string& name, std::string& value) override;
  // Stores the text as a string value with its terminating zero.
  void set_attribute(handle h, const std::string& name, const std::string& value) override;
  element_iterator* children(handle h) override;
  // Yields the one subkey of that name (a path reaches deeper), or nothing when it is missing.
  element_iterator* children_named(handle h, const std::string& name) override;
  // Creates the subkey, or opens it when it exists: adding an existing name returns that child.
  handle add_child(handle h, const std::string& name) override;
  void clear_element(handle h, bool attributes, bool children) override;
  // Keys are removed only through DeleteSubkey; this leaves the key in place.
  void remove_element(handle h) override;

 private:
  Key root_;
};
