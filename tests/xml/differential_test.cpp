// Generated ASCII documents, some of them broken by a stray syntax character, parsed by the library
// and by expat (through Debian's Python): the same verdict, and the same tree when both accept.
// The generator keeps to what both parsers read alike: no document type declaration, no undeclared
// entities, no control characters, no white space inside attribute values (expat normalises it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "xml/weave.h"

namespace {

namespace fs = std::filesystem;

class generator {
 public:
  explicit generator(unsigned seed) : random(seed) {}

  std::string document() {
    std::string text;
    if (chance(2)) {
      text += "<?xml version=\"1.0\"";
      if (chance(2)) text += " encoding='UTF-8'";
      if (chance(3)) text += " standalone=\"yes\"";
      text += "?>";
    }
    misc(text);
    element(text, 0);
    misc(text);
    return text;
  }

  // Inserts one character that can break the syntax anywhere but cannot form a new name or reference.
  std::string broken(std::string text) {
    static const std::string syntax = "<>/=\"' !?";
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(below(text.size() + 1)), syntax[below(syntax.size())]);
    return text;
  }

 private:
  bool chance(std::size_t one_in) { return below(one_in) == 0; }
  std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }
  char pick(const std::string& from) { return from[below(from.size())]; }

  std::string name() {
    std::string n(1, pick("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_:"));
    for (std::size_t i = below(6); i > 0; --i) n += pick("abcdefghijklmnopqrstuvwxyz0123456789.-_:");
    return n;
  }

  std::string text(const std::string& alphabet, std::size_t most) {
    std::string t;
    for (std::size_t i = below(most + 1); i > 0; --i) t += pick(alphabet);
    return t;
  }

  void misc(std::string& out) {
    for (std::size_t i = below(3); i > 0; --i) {
      switch (below(3)) {
        case 0: out += "<!--" + text("abc <>&'\"", 8) + "-->"; break;
        case 1:
          out += "<?pi" + name();
          if (chance(2)) out.append(" ").append(text("abc <>&'\"", 8));
          out += "?>";
          break;
        default: out += text(" \n\t", 3); break;
      }
    }
  }

  std::string reference() {
    static const char* const named[] = {"&amp;", "&lt;", "&quot;", "&apos;"};
    switch (below(3)) {
      case 0: return named[below(4)];
      case 1: return "&#" + std::to_string(32 + below(95)) + ";";
      default: {
        std::ostringstream hex;
        hex << "&#x" << std::hex << (32 + below(95)) << ";";
        return hex.str();
      }
    }
  }

  void element(std::string& out, int depth) {
    std::string tag = name();
    out += "<" + tag;
    std::vector<std::string> used;
    for (std::size_t i = below(4); i > 0; --i) {
      std::string attribute = name();
      if (std::find(used.begin(), used.end(), attribute) != used.end()) continue;
      used.push_back(attribute);
      char quote = chance(2) ? '"' : '\'';
      out += " " + attribute + text(" ", 1) + "=" + text(" ", 1) + quote;
      for (std::size_t j = below(4); j > 0; --j)
        out += chance(3) ? reference() : text(quote == '"' ? "ab1>'" : "ab1>\"", 4);
      out += quote;
    }
    out += text(" ", 1);
    if (depth > 3 || chance(3)) {
      out += "/>";
      return;
    }
    out += ">";
    for (std::size_t i = below(5); i > 0; --i) {
      switch (below(6)) {
        case 0: out += reference(); break;
        case 1: out += "<![CDATA[" + text("ab <&>", 6) + "]]>"; break;
        case 2: misc(out); break;
        case 3:
        case 4: element(out, depth + 1); break;
        default: out += text("ab \n>'\"", 6); break;
      }
    }
    out += "</" + tag + text(" ", 1) + ">";
  }

  std::mt19937 random;
};

std::string ours(const std::string& text) {
  xml::weave doc;
  try {
    doc.parse(text);
  } catch (const xml::exception&) {
    return "REJECT";
  }
  std::ostringstream out;
  doc.write(out);
  std::ostringstream hex;
  hex << "ACCEPT ";
  for (unsigned char c : out.str()) hex << "0123456789abcdef"[c >> 4] << "0123456789abcdef"[c & 15];
  return hex.str();
}

std::vector<std::string> expat_verdicts(const std::vector<std::string>& documents) {
  fs::path folder = fs::temp_directory_path() / ("xmlweave_expat_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  {
    std::ofstream in(folder / "in", std::ios::binary);
    for (const auto& d : documents) in << d.size() << '\n' << d;
  }
  std::string command = "/usr/bin/python3 '" TW_EXPAT_REFERENCE "' < '" + (folder / "in").string() + "' > '" +
                        (folder / "out").string() + "'";
  int status = std::system(command.c_str());
  std::vector<std::string> verdicts;
  std::ifstream out(folder / "out");
  for (std::string line; std::getline(out, line);) verdicts.push_back(line);
  fs::remove_all(folder);
  EXPECT_EQ(status, 0);
  return verdicts;
}

TEST(Differential, AgreesWithExpatOnGeneratedDocuments) {
  generator make(20261227);
  std::vector<std::string> documents;
  for (int i = 0; i < 3000; ++i) {
    std::string d = make.document();
    documents.push_back(i % 2 == 0 ? d : make.broken(d));
  }
  std::vector<std::string> expected = expat_verdicts(documents);
  ASSERT_EQ(expected.size(), documents.size());
  int accepted = 0, disagreements = 0;
  for (std::size_t i = 0; i < documents.size(); ++i) {
    std::string verdict = ours(documents[i]);
    accepted += verdict != "REJECT";
    if (verdict != expected[i] && ++disagreements <= 10)
      ADD_FAILURE() << "document " << i << ": " << documents[i] << "\nours: " << verdict.substr(0, 6)
                    << ", expat: " << expected[i].substr(0, 6);
  }
  EXPECT_EQ(disagreements, 0);
  // Both verdicts are well represented, so the comparison says something either way.
  EXPECT_GT(accepted, 1000);
  EXPECT_LT(accepted, 2800);
}

}  // namespace
