#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace xml {

// The node interface over opaque element handles. The order of the virtual operations is a binary
// contract shared by the library, the application, the plug-in and the registry tree: append
// nothing in between and never reorder.
class document {
 public:
  // Stands for one element of one document; null stands for no element.
  using handle = void*;

  // One attribute handed over with others in a single call.
  struct attribute_text {
    std::string_view name;
    std::string_view value;
  };

  // Takes the attributes of one element, one call each; the texts hold only during the call.
  class attribute_reader {
   public:
    virtual void take(const attribute_text& attribute) = 0;

   protected:
    ~attribute_reader() = default;
  };

  class attribute_iterator {
   public:
    virtual ~attribute_iterator() = default;
    virtual void first() = 0;
    virtual std::string current() = 0;
    virtual void next() = 0;
    virtual bool at_end() = 0;
  };

  class element_iterator {
   public:
    virtual ~element_iterator() = default;
    virtual void first() = 0;
    // The returned handle belongs to the caller, who gives it back through release_handle.
    virtual handle current() = 0;
    virtual void next() = 0;
    virtual bool at_end() = 0;
  };

  virtual handle clone_handle(handle h) = 0;
  virtual void release_handle(handle h) = 0;
  virtual bool is_null(handle h) = 0;
  virtual std::string name(handle h) = 0;
  // Iterators are made on the heap; the caller deletes them.
  virtual attribute_iterator* attributes(handle h) = 0;
  virtual bool get_attribute(handle h, const std::string& name, std::string& value) = 0;
  virtual void set_attribute(handle h, const std::string& name, const std::string& value) = 0;
  virtual element_iterator* children(handle h) = 0;
  virtual element_iterator* children_named(handle h, const std::string& name) = 0;
  virtual handle add_child(handle h, const std::string& name) = 0;
  virtual void clear_element(handle h, bool attributes, bool children) = 0;
  virtual void remove_element(handle h) = 0;
  // A new last child with its attributes, as add_child and then set_attribute for each in order
  // would make it (a name given twice keeps its last value). A save makes a million elements of
  // a few attributes each, where one call beats one per attribute.
  virtual handle add_child_with_attributes(handle h, const std::string& name, const attribute_text* attributes,
                                           std::size_t count) {
    const handle child = add_child(h, name);
    for (std::size_t i = 0; i < count; ++i) {
      set_attribute(child, std::string(attributes[i].name), std::string(attributes[i].value));
    }
    return child;
  }
  // Hands every attribute of the element to `reader`, in the element's order. A project's open
  // reads a million elements of a few attributes each, where one call beats a lookup and a copy
  // per name.
  virtual void read_attributes(handle h, attribute_reader& reader) {
    const std::unique_ptr<attribute_iterator> all(attributes(h));
    std::string value;
    for (all->first(); !all->at_end(); all->next()) {
      const std::string name = all->current();
      if (get_attribute(h, name, value)) reader.take({name, value});
    }
  }

 protected:
  // A document is destroyed as its own type, never through this interface.
  document() = default;
  ~document() = default;
  document(const document&) = default;
  document& operator=(const document&) = default;
};

}  // namespace xml
