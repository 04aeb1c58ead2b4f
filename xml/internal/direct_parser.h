#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "xml/internal/attribute_list.h"
#include "xml/internal/element_tree.h"

namespace xml {

// The quick way through the plain documents that programs write: elements, attributes in
// quotes or apostrophes whose values hold no references but the four named ones the writer
// uses, white space around the root and any text without '&' or ']' between elements. Anything
// else (declarations, comments, other references, every fault) it declines, and the grammar,
// which knows the whole language and says where a text fails, reads the document instead.
// It can take the text in pieces, as a file is read.
class direct_parser {
 public:
  explicit direct_parser(element_tree& tree) : tree_(tree) {}

  // Builds from the whole pieces of [first, last) and returns where the first cut one starts
  // (`last` when none is), or nullptr when the text leaves the plain form, also when
  // `at_end` says the text ends here and the document is not whole.
  const char* feed(const char* first, const char* last, bool at_end);

 private:
  enum class place { before_root, in_content, after_root };
  enum class step { done, cut, declined };

  step start_tag(const char*& at, const char* last);
  step attribute(const char*& at, const char* last);
  step end_tag(const char*& at, const char* last);
  step value(const char*& at, const char* last, char quote);

  element_tree& tree_;
  place place_ = place::before_root;
  element* current_ = nullptr;
  int depth_ = 0;
  // The attributes of the start tag being read; decoded values go to `decoded_`, and their
  // views are made once the tag is whole, when the buffer no longer moves.
  struct pending_attribute {
    std::string_view name;
    std::string_view value;      // in the text; empty when decoded
    std::size_t decoded_at = 0;  // in decoded_, when `is_decoded`
    std::size_t decoded_size = 0;
    bool is_decoded = false;
  };
  std::vector<pending_attribute> pending_;
  std::vector<read_attribute> read_;
  std::string decoded_;
};

// Parses the whole text the quick way; false when it declines (the tree then holds a part).
bool parse_directly(element_tree& tree, std::string_view text);

}  // namespace xml
