#pragma once

#include <string>

#include <boost/spirit/include/classic_grammar.hpp>

#include "xml/internal/build_state.h"

namespace xml {

// The recogniser of XML 1.0 documents, working on bytes, with the actions that build the element
// tree into state.doc. Everything but elements and attributes is checked for form and dropped.
// Its rule set is built for each grammar object; Spirit's per-grammar helpers are made
// thread-safe (BOOST_SPIRIT_THREADSAFE), so parses may run on several threads at once.
struct grammar : boost::spirit::classic::grammar<grammar> {
  explicit grammar(build_state* s) : state(s) {}

  template <typename ScannerT>
  struct definition;

  build_state* state;
};

// Runs the grammar over the whole text; true only when the document matched every byte.
// Exceptions of the actions (xml::invalid_name, xml::stream_parse_error) pass through. Either
// way state.furthest tells how far the text matched.
bool run_grammar(build_state& state, const std::string& text);

}  // namespace xml
