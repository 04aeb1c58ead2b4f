#include "xml/weave.h"

#include <fstream>
#include <memory>

#include "platform/files/replacing_file.h"
#include "xml/build_state.h"
#include "xml/element.h"
#include "xml/element_tree.h"
#include "xml/grammar.h"
#include "xml/writer.h"

namespace xml {
namespace {

std::string read_whole(std::istream& in) {
  std::string text;
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk)) text.append(chunk, sizeof chunk);
  text.append(chunk, static_cast<std::size_t>(in.gcount()));
  return text;
}

}  // namespace

weave::weave() : tree(std::make_unique<element_tree>()) {}

weave::~weave() = default;

void weave::clear() { tree->clear(); }

void weave::create(const std::string& name) {
  clear();
  tree->root_element = make_child(nullptr, name);
}

void weave::parse(const std::string& text) {
  clear();
  build_state state;
  state.doc = this;
  if (!run_grammar(state, text)) throw stream_parse_error();
}

void weave::read(const std::string& path) {
  std::ifstream in;
  in.exceptions(std::ios_base::badbit | std::ios_base::failbit);
  in.open(path, std::ios_base::in | std::ios_base::binary);
  in.exceptions(std::ios_base::badbit);  // the end of the file is no failure
  parse(read_whole(in));
}

node weave::root() { return node(tree.get(), tree->root_element); }

// A document without a root writes nothing.
void weave::write(std::ostream& out) {
  if (tree->root_element != nullptr) write_element(out, *tree->root_element, 0);
}

void weave::write(const std::string& path) {
  files::replace_file(path, [this](std::ostream& out) { write(out); });
}

}  // namespace xml
