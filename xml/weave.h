#pragma once

#include <iosfwd>
#include <string>

#include "core/xml_node.h"
#include "xml/document.h"
#include "xml/exceptions.h"
#include "xml/export.h"

namespace xml {

struct element;

// An XML document held in memory as a tree of elements with attributes. Only the nine members
// marked XMLWEAVE_API are exported; the node interface is reached through the virtual table.
class weave final : public document {
 public:
  XMLWEAVE_API weave();
  XMLWEAVE_API ~weave();
  weave(const weave&) = delete;
  weave& operator=(const weave&) = delete;

  XMLWEAVE_API void clear();
  // Each of create, parse and read replaces the whole document.
  XMLWEAVE_API void create(const std::string& name);
  XMLWEAVE_API void parse(const std::string& text);
  XMLWEAVE_API void read(const std::string& path);
  XMLWEAVE_API node root();
  XMLWEAVE_API void write(std::ostream& out);
  // Replaces the file only once the whole text is on disk (see platform/files/replacing_file.h).
  XMLWEAVE_API void write(const std::string& path);

 private:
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

  element* root_element = nullptr;
};

}  // namespace xml
