#include "interchange/project_document.h"

#include <stdexcept>

#include "core/path.h"

void ReadProjectDocument(xml::weave& file, const std::string& path) {
  if (file_exists(path) && !is_regular_file(path)) throw std::runtime_error("not a regular file - " + path);
  file.read(path);
  const xml::node root = file.root();
  const std::string name = root.document->name(root.handle);
  if (name != "Tarnwick")
    throw std::runtime_error("not a project file - " + path + "\n(its root element is \"" + name + "\", not \"Tarnwick\")");
}
