#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "xml/internal/attribute_list.h"
#include "xml/internal/char_classes.h"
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
  explicit direct_parser(element_tree& tree);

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
  void take_attributes(element& e);

  element_tree& tree_;
  const byte_class& name_start_;
  const byte_class& name_rest_;
  place place_ = place::before_root;
  element* current_ = nullptr;
  int depth_ = 0;
  // The attributes of the start tag being read, as views into the text. A value that holds a
  // reference is decoded into decoded_, and its view is made once the tag is whole, when the
  // buffer no longer moves.
  struct decoded_value {
    std::size_t attribute = 0;
    std::size_t at = 0;
    std::size_t size = 0;
  };
  std::vector<read_attribute> read_;
  std::vector<decoded_value> decoded_values_;
  std::string decoded_;
  // The names of the last start tag taken, with their numbers, its attributes' in their order:
  // a document repeats the same tag a million times, and a tag of the same names needs no look
  // into the name table and no check of their order.
  struct known_name {
    std::string_view text;  // the table's own copy
    name_table::id id = 0;
  };
  known_name last_tag_;
  std::vector<known_name> last_attributes_;
  std::size_t known_ = 0;  // attributes of the tag being read found at their place in last_attributes_
};

// Parses the whole text the quick way; false when it declines (the tree then holds a part).
bool parse_directly(element_tree& tree, std::string_view text);

}  // namespace xml
