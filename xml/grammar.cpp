#include "xml/internal/grammar.h"

#include <cstdint>

#include <boost/spirit/include/classic_core.hpp>
#include <boost/spirit/include/classic_directives.hpp>
#include <boost/spirit/include/classic_functor_parser.hpp>

#include "xml/internal/attribute_list.h"
#include "xml/internal/char_classes.h"
#include "xml/internal/element_tree.h"
#include "xml/internal/named_references.h"
#include "xml/exceptions.h"

namespace xml {
namespace {

namespace sp = boost::spirit::classic;

// A byte tested against one of the sets below (see code_of for how a byte becomes a code).
struct byte_parser : sp::parser<byte_parser> {
  using self_t = byte_parser;
  byte_parser(const byte_class& c, build_state* s) : set(&c), state(s) {}

  template <typename ScannerT>
  typename sp::parser_result<self_t, ScannerT>::type parse(const ScannerT& scan) const {
    if (scan.at_end() || !set->test(*scan)) return scan.no_match();
    auto start = scan.first;
    ++scan;
    state->reached(scan.first);
    return scan.create_match(1, sp::nil_t(), start, scan.first);
  }

  const byte_class* set;
  build_state* state;
};

// One or more bytes of a set, read in one tight loop (what +byte_parser matches, without a match
// object per byte).
struct byte_run : sp::parser<byte_run> {
  using self_t = byte_run;
  byte_run(const byte_class& c, build_state* s) : set(&c), state(s) {}

  template <typename ScannerT>
  typename sp::parser_result<self_t, ScannerT>::type parse(const ScannerT& scan) const {
    auto start = scan.first;
    std::ptrdiff_t length = 0;
    for (; !scan.at_end() && set->test(*scan); ++scan) ++length;
    if (length == 0) return scan.no_match();
    state->reached(scan.first);
    return scan.create_match(static_cast<std::size_t>(length), sp::nil_t(), start, scan.first);
  }

  const byte_class* set;
  build_state* state;
};

// CharData: any number of bytes of the set, none of them the start of "]]>".
struct char_data_run : sp::parser<char_data_run> {
  using self_t = char_data_run;
  char_data_run(const byte_class& c, build_state* s) : set(&c), state(s) {}

  template <typename ScannerT>
  typename sp::parser_result<self_t, ScannerT>::type parse(const ScannerT& scan) const {
    auto start = scan.first;
    std::ptrdiff_t length = 0;
    for (; !scan.at_end() && set->test(*scan) && !at_section_end(scan); ++scan) ++length;
    state->reached(scan.first);
    return scan.create_match(static_cast<std::size_t>(length), sp::nil_t(), start, scan.first);
  }

  template <typename ScannerT>
  static bool at_section_end(const ScannerT& scan) {
    return *scan == ']' && scan.last - scan.first >= 3 && scan.first[1] == ']' && scan.first[2] == '>';
  }

  const byte_class* set;
  build_state* state;
};

// The sets the grammar needs beyond Letter and NameChar, built from their definition strings.
struct grammar_sets {
  grammar_sets()
      : Char(char_set(u"\t\n\r -\uD7FF\uE000-\uFFFD")),
        white_space(char_set(u" \t\r\n")),
        PubidChar(char_set(u"- \r\na-zA-Z0-9'()+,./:=?;!*#@$_%")),
        version_char(char_set(u"-a-zA-Z0-9_.:")),
        char_data(~char_set(u"<&")),
        value_in_quotes(~char_set(u"<&\"")),
        value_in_apostrophes(~char_set(u"<&'")),
        entity_in_quotes(~char_set(u"%&\"")),
        entity_in_apostrophes(~char_set(u"%&'")),
        Char_but_hyphen(char_set(u"\t\n\r -\uD7FF\uE000-\uFFFD") - char_set(u"-")),
        PubidChar_but_apostrophe(char_set(u"- \r\na-zA-Z0-9'()+,./:=?;!*#@$_%") - char_set(u"'")),
        not_quote(~char_set(u"\"")),
        not_apostrophe(~char_set(u"'")),
        digit(char_set(u"0-9")),
        hex_digit(char_set(u"0-9a-fA-F")),
        letter(char_set(u"a-zA-Z")),
        letter_or_digit(char_set(u"a-zA-Z0-9")) {}

  byte_class Char, white_space, PubidChar, version_char;
  byte_class char_data, value_in_quotes, value_in_apostrophes, entity_in_quotes, entity_in_apostrophes;
  byte_class Char_but_hyphen, PubidChar_but_apostrophe, not_quote, not_apostrophe;
  byte_class digit, hex_digit, letter, letter_or_digit;
};

const grammar_sets& sets() {
  static const grammar_sets the_sets;
  return the_sets;
}

// One or more digits of the radix read into an unsigned 32-bit number. A digit step that is seen
// to wrap (the value after multiplying or after adding is smaller than before) fails the number;
// a multiplication that wraps to a larger value goes unseen, so only the lowest bits count then.
template <unsigned Radix>
struct reference_number {
  using result_t = std::uint32_t;

  static int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (Radix == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (Radix == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  template <typename ScannerT>
  std::ptrdiff_t operator()(const ScannerT& scan, result_t& result) const {
    std::uint32_t value = 0;
    std::ptrdiff_t length = 0;
    for (; !scan.at_end(); ++scan, ++length) {
      int digit = digit_value(*scan);
      if (digit < 0) break;
      std::uint32_t scaled = value * Radix;
      if (scaled < value) return -1;
      std::uint32_t sum = scaled + static_cast<std::uint32_t>(digit);
      if (sum < scaled) return -1;
      value = sum;
    }
    if (length == 0) return -1;
    result = value;
    return length;
  }
};

// Counts the levels the parser descends through a recursive production and does not descend past
// max_nesting_depth, so a deeper text fails to match before the stack can run out.
template <typename RuleT>
struct nesting_guard : sp::parser<nesting_guard<RuleT>> {
  using self_t = nesting_guard<RuleT>;
  template <typename ScannerT>
  struct result {
    using type = typename sp::match_result<ScannerT, sp::nil_t>::type;
  };

  nesting_guard(const RuleT& r, int& d) : rule(r), depth(&d) {}

  template <typename ScannerT>
  typename sp::parser_result<self_t, ScannerT>::type parse(const ScannerT& scan) const {
    if (*depth >= max_nesting_depth) return scan.no_match();
    ++*depth;
    auto hit = rule.parse(scan);
    --*depth;
    return hit;
  }

  const RuleT& rule;
  int* depth;
};

template <typename RuleT>
nesting_guard<RuleT> guarded(const RuleT& r, int& depth) {
  return nesting_guard<RuleT>(r, depth);
}

using iterator = const char*;

void keep_read_attributes(build_state& state) {
  if (state.current == nullptr || state.read_attributes.empty()) return;
  std::vector<read_attribute> views;
  views.reserve(state.read_attributes.size());
  for (const auto& [name, value] : state.read_attributes) views.push_back({name, value});
  assign_attributes(state.tree->store, *state.current, views);
  state.read_attributes.clear();
}

// The actions that build the tree; each reaches the document through the build state.
struct actions {
  build_state* state;

  void start_tag(iterator first, iterator last) const {
    const std::string_view name(first, static_cast<std::size_t>(last - first));
    if (state->current == nullptr) state->tree->clear();
    state->current = state->tree->make_element(state->current, name);
  }

  void attribute_name(iterator first, iterator last) const { state->attribute_name.assign(first, last); }

  void value_text(iterator first, iterator last) const { state->attribute_value.append(first, last); }

  void entity_reference(iterator first, iterator last) const {
    const std::string_view reference(first, static_cast<std::size_t>(last - first));
    std::size_t length = 0;
    const char byte = named_reference(reference, length);
    if (byte != 0 && length == reference.size()) {
      state->attribute_value.push_back(byte);
    } else {
      state->attribute_value.append(reference);
    }
  }

  void character_reference(std::uint32_t number) const {
    state->attribute_value.push_back(static_cast<char>(number & 0xFFu));
  }

  void attribute(iterator, iterator) const {
    if (!is_valid_name(state->attribute_name)) throw invalid_name();
    state->read_attributes.emplace_back(std::move(state->attribute_name), std::move(state->attribute_value));
    state->attribute_name.clear();
    state->attribute_value.clear();
  }

  void start_tag_end(iterator, iterator) const { keep_read_attributes(*state); }

  void close_element(iterator, iterator last) const {
    state->current = state->current->parent;
    state->reached(last);
  }

  // The parse stops at the end tag's name.
  void end_tag(iterator first, iterator last) const {
    const std::string& open = state->tree->store.names.text(state->current->name);
    if (open != std::string_view(first, static_cast<std::size_t>(last - first))) {
      state->furthest = first;
      throw stream_parse_error();
    }
    state->current = state->current->parent;
  }

  // A literal that ends a construct counts as matched.
  void matched(iterator, iterator last) const { state->reached(last); }
};

// Binds one member of actions as a Spirit semantic action.
template <auto Member>
struct bound {
  const actions* a;
  template <typename... Args>
  void operator()(Args... args) const {
    (a->*Member)(args...);
  }
};

}  // namespace

template <typename ScannerT>
struct grammar::definition {
  using rule = sp::rule<ScannerT>;

  explicit definition(const grammar& self) : act{self.state} {
    const grammar_sets& s = sets();
    build_state* const state = self.state;
    auto byte = [state](const byte_class& c) { return byte_parser(c, state); };
    auto run = [state](const byte_class& c) { return byte_run(c, state); };
    int& depth = self.state->depth;
    const auto dec_number = sp::functor_parser<reference_number<10>>();
    const auto hex_number = sp::functor_parser<reference_number<16>>();
    const bound<&actions::start_tag> start_tag{&act};
    const bound<&actions::attribute_name> attribute_name{&act};
    const bound<&actions::value_text> value_text{&act};
    const bound<&actions::entity_reference> entity_reference{&act};
    const bound<&actions::character_reference> character_reference{&act};
    const bound<&actions::attribute> attribute{&act};
    const bound<&actions::start_tag_end> start_tag_end{&act};
    const bound<&actions::close_element> close_element{&act};
    const bound<&actions::end_tag> end_tag{&act};
    const bound<&actions::matched> matched{&act};

    // The productions read for every element and attribute, as expressions rather than rule
    // references, so that the hot path makes no virtual call per name, space or value piece.
    const auto name = byte(name_start_bytes()) >> *byte(name_bytes());
    const auto space = run(s.white_space);
    const auto eq = !space >> '=' >> !space;
    const auto entity_ref = '&' >> name >> ';';
    const auto att_value =
        ('"' >> *(AttRef | run(s.value_in_quotes)[value_text]) >> '"') |
        ('\'' >> *(AttRef | run(s.value_in_apostrophes)[value_text]) >> '\'');
    const auto char_data = char_data_run(s.char_data, state);

    // Document and prolog.
    document = prolog >> guarded(element, depth) >> *Misc;
    prolog = !XMLDecl >> *Misc >> !(doctypedecl >> *Misc);
    XMLDecl = (sp::str_p("<?xml") >> VersionInfo >> !EncodingDecl >> !SDDecl >> !S >> "?>")[matched];
    VersionInfo = S >> "version" >> Eq >> (('\'' >> VersionNum >> '\'') | ('"' >> VersionNum >> '"'));
    Eq = eq;
    VersionNum = +byte(s.version_char);
    EncodingDecl = S >> "encoding" >> Eq >> (('\'' >> EncName >> '\'') | ('"' >> EncName >> '"'));
    EncName = byte(s.letter) >> *(byte(s.letter_or_digit) | '.' | '_' | '-');
    SDDecl = S >> "standalone" >> Eq >>
             (('\'' >> (sp::str_p("yes") | "no") >> '\'') | ('"' >> (sp::str_p("yes") | "no") >> '"'));
    Misc = Comment | PI | S;
    S = space;
    Comment = (sp::str_p("<!--") >> *(byte(s.Char_but_hyphen) | ('-' >> byte(s.Char_but_hyphen))) >> "-->")[matched];
    PI = (sp::str_p("<?") >> PITarget >> !(S >> *(byte(s.Char) - "?>")) >> "?>")[matched];
    PITarget = Name - sp::as_lower_d["xml"];

    // Document type declaration: checked, then dropped.
    doctypedecl = sp::str_p("<!DOCTYPE") >> S >> Name >> !(S >> ExternalID) >> !S >>
                  !('[' >> *(markupdecl | DeclSep) >> ']' >> !S) >> '>';
    DeclSep = PEReference | S;
    markupdecl = elementdecl | AttlistDecl | EntityDecl | NotationDecl | PI | Comment;
    elementdecl = sp::str_p("<!ELEMENT") >> S >> Name >> S >> contentspec >> !S >> '>';
    contentspec = sp::str_p("EMPTY") | "ANY" | Mixed | children;
    Mixed = ('(' >> !S >> "#PCDATA" >> *(!S >> '|' >> !S >> Name) >> !S >> ")*") |
            ('(' >> !S >> "#PCDATA" >> !S >> ')');
    // choice and seq share their opening '(' and first cp: they are told apart after it, so a
    // group is read once, not once per alternative at every level of nesting.
    children = guarded(group, depth) >> !(sp::ch_p('?') | '*' | '+');
    cp = (Name | guarded(group, depth)) >> !(sp::ch_p('?') | '*' | '+');
    group = '(' >> !S >> cp >> (choice | seq) >> !S >> ')';
    choice = +(!S >> '|' >> !S >> cp);
    seq = *(!S >> ',' >> !S >> cp);
    AttlistDecl = sp::str_p("<!ATTLIST") >> S >> Name >> *AttDef >> !S >> '>';
    AttDef = S >> Name >> S >> AttType >> S >> DefaultDecl;
    AttType = StringType | TokenizedType | EnumeratedType;
    StringType = sp::str_p("CDATA");
    TokenizedType = sp::longest_d[sp::str_p("ID") | "IDREF" | "IDREFS" | "ENTITY" | "ENTITIES" | "NMTOKEN" |
                                  "NMTOKENS"];
    EnumeratedType = NotationType | Enumeration;
    NotationType = sp::str_p("NOTATION") >> S >> '(' >> !S >> Name >> *(!S >> '|' >> !S >> Name) >> !S >> ')';
    Enumeration = '(' >> !S >> Nmtoken >> *(!S >> '|' >> !S >> Nmtoken) >> !S >> ')';
    Nmtoken = +byte(name_bytes());
    DefaultDecl = sp::str_p("#REQUIRED") | "#IMPLIED" | (!(sp::str_p("#FIXED") >> S) >> DeclaredAttValue);
    EntityDecl = GEDecl | PEDecl;
    GEDecl = sp::str_p("<!ENTITY") >> S >> Name >> S >> EntityDef >> !S >> '>';
    PEDecl = sp::str_p("<!ENTITY") >> S >> '%' >> S >> Name >> S >> PEDef >> !S >> '>';
    EntityDef = EntityValue | (ExternalID >> !NDataDecl);
    PEDef = EntityValue | ExternalID;
    EntityValue = ('"' >> *(byte(s.entity_in_quotes) | PEReference | DeclaredAttRef) >> '"') |
                  ('\'' >> *(byte(s.entity_in_apostrophes) | PEReference | DeclaredAttRef) >> '\'');
    ExternalID = (sp::str_p("SYSTEM") >> S >> SystemLiteral) |
                 (sp::str_p("PUBLIC") >> S >> PubidLiteral >> S >> SystemLiteral);
    NDataDecl = S >> "NDATA" >> S >> Name;
    NotationDecl = sp::str_p("<!NOTATION") >> S >> Name >> S >> (ExternalID | PublicID) >> !S >> '>';
    PublicID = sp::str_p("PUBLIC") >> S >> PubidLiteral;
    SystemLiteral = ('"' >> *byte(s.not_quote) >> '"') | ('\'' >> *byte(s.not_apostrophe) >> '\'');
    PubidLiteral = ('"' >> *byte(s.PubidChar) >> '"') | ('\'' >> *byte(s.PubidChar_but_apostrophe) >> '\'');
    PEReference = '%' >> Name >> ';';
    // The same value forms as in a start tag, recognised without effect.
    DeclaredAttValue = ('"' >> *(DeclaredAttRef | +byte(s.value_in_quotes)) >> '"') |
                       ('\'' >> *(DeclaredAttRef | +byte(s.value_in_apostrophes)) >> '\'');
    DeclaredAttRef = EntityRef | ("&#" >> dec_number >> ';') | ("&#x" >> hex_number >> ';');

    // Elements: the only part that reaches the tree.
    Name = name;
    element = '<' >> name[start_tag] >> *(space >> Attribute) >> (!space)[start_tag_end] >>
              (sp::str_p("/>")[close_element] | ('>' >> content >> ETag));
    Attribute = name[attribute_name] >> eq >> att_value[attribute][matched];
    AttRef = entity_ref[entity_reference] | ("&#" >> dec_number[character_reference] >> ';') |
             ("&#x" >> hex_number[character_reference] >> ';');
    ETag = (sp::str_p("</") >> name[end_tag] >> !space >> '>')[matched];
    content = char_data >> *((guarded(element, depth) | Reference | CDSect | PI | Comment) >> char_data);
    CDSect = (sp::str_p("<![CDATA[") >> *(byte(s.Char) - "]]>") >> "]]>")[matched];
    Reference = EntityRef | CharRef;
    EntityRef = entity_ref;
    CharRef = ("&#" >> +byte(s.digit) >> ';') | ("&#x" >> +byte(s.hex_digit) >> ';');
  }

  const rule& start() const { return document; }

  actions act;
  rule document, prolog, XMLDecl, VersionInfo, Eq, VersionNum, EncodingDecl, EncName, SDDecl, Misc, S, Comment,
      PI, PITarget;
  rule doctypedecl, DeclSep, markupdecl, elementdecl, contentspec, Mixed, children, cp, group, choice, seq;
  rule AttlistDecl, AttDef, AttType, StringType, TokenizedType, EnumeratedType, NotationType, Enumeration,
      Nmtoken, DefaultDecl;
  rule EntityDecl, GEDecl, PEDecl, EntityDef, PEDef, EntityValue, ExternalID, NDataDecl, NotationDecl, PublicID,
      SystemLiteral, PubidLiteral, PEReference, DeclaredAttValue, DeclaredAttRef;
  rule Name, element, Attribute, AttRef, ETag, content, CDSect, Reference, EntityRef, CharRef;
};

bool run_grammar(build_state& state, const std::string& text) {
  grammar g(&state);
  const char* first = text.data();
  try {
    bool whole = sp::parse(first, first + text.size(), g).full;
    keep_read_attributes(state);
    return whole;
  } catch (...) {
    keep_read_attributes(state);
    throw;
  }
}

}  // namespace xml
