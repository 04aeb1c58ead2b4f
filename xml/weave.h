#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "xml/document.h"
#include "xml/exceptions.h"
#include "xml/export.h"
#include "xml/node.h"

namespace xml {

class element_tree;

// An XML document held in memory as a tree of elements with attributes. Only the nine members
// marked XMLWEAVE_API are exported. The node interface that root() hands out is implemented by an
// object of a type that clients never see, so no optimizer can turn their calls through it into
// direct calls to members the library does not export.
class weave {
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
  std::unique_ptr<element_tree> tree;  // never null
};

}  // namespace xml
