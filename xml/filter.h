#pragma once
// Names the children that a caller wants: by tag, every child for an empty tag.
#include <string>

namespace xml {

class node;

class filter {
 public:
  filter() = default;
  explicit filter(std::string tag) : tag(std::move(tag)) {}
  filter(const filter&) = default;
  filter& operator=(const filter&) = default;
  virtual ~filter() = default;

  virtual std::string describe() const { return "tag = " + tag; }
  // Children are chosen by tag alone; this is not consulted by the node's selection.
  virtual bool accept(const node&) const { return true; }

  std::string tag;
};

}  // namespace xml
