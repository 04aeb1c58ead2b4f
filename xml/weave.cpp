#include "xml/weave.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include "platform/files/replacing_file.h"
#include "platform/files/whole_file.h"
#include "xml/internal/build_state.h"
#include "xml/internal/direct_parser.h"
#include "xml/internal/element_tree.h"
#include "xml/internal/grammar.h"
#include "xml/internal/piecewise_read.h"
#include "xml/internal/writer.h"

namespace xml {
namespace {

// Line and column, both from 1, of the byte at `at`, a place in the text or its end.
stream_parse_error positioned(const std::string& text, const char* at) {
  const char* first = text.data();
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(first, at, '\n'));
  const char* line_start = first;
  for (const char* p = at; p != first; --p) {
    if (p[-1] == '\n') {
      line_start = p;
      break;
    }
  }
  return stream_parse_error(line, static_cast<std::size_t>(at - line_start) + 1);
}

}  // namespace

weave::weave() : tree(std::make_unique<element_tree>()) {}

weave::~weave() = default;

void weave::clear() { tree->clear(); }

void weave::create(const std::string& name) {
  clear();
  tree->make_element(nullptr, name);
}

void weave::parse(const std::string& text) {
  clear();
  if (parse_directly(*tree, text)) return;
  clear();
  build_state state;
  state.tree = tree.get();
  state.furthest = text.data();
  bool whole = false;
  try {
    whole = run_grammar(state, text);
  } catch (const stream_parse_error&) {
    throw positioned(text, state.furthest);
  }
  if (!whole) throw positioned(text, state.furthest);
}

void weave::read(const std::string& path) {
  {
    // Built aside: a file that cannot be read leaves the document as it was.
    element_tree fresh;
    std::ifstream in(path, std::ios::binary);
    if (in && read_directly(fresh, in, std::size_t{1} << 20)) {
      tree->swap_elements(fresh);
      return;
    }
  }
  // Declined, or not readable: the whole text goes to the grammar, which says where it fails,
  // and the file's reading says why it cannot be read.
  const std::string text = files::read_whole_file(path);
  try {
    parse(text);
  } catch (const stream_parse_error& failure) {
    throw stream_parse_error(failure, path);
  }
}

node weave::root() { return node(tree.get(), tree->root_element); }

// A document without a root writes nothing.
void weave::write(std::ostream& out) {
  if (tree->root_element != nullptr) write_element(out, tree->store.names, *tree->root_element, 0);
}

void weave::write(const std::string& path) {
  files::replace_file(path, [this](std::ostream& out) { write(out); });
}

}  // namespace xml
