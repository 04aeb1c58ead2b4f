// The W3C xmltest cases (valid/sa and not-wf/sa): valid documents parse, malformed ones do not,
// except where our grammar departs from XML 1.0 on purpose, each with its reason below.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "tests/shared_testdata.h"
#include "xml/weave.h"

namespace {

namespace fs = std::filesystem;

// Why a case gets the other verdict.
const char* const bytes_not_decoded =
    "text is taken byte by byte: no encoding is decoded and only 0xFE and 0xFF fall outside Char, so "
    "encoded characters that XML forbids go unseen";
const char* const names_are_ascii = "a name can hold only ASCII bytes: every byte of 0x80 or above tests outside the name classes";
const char* const utf16_not_read = "no encoding is decoded: a UTF-16 text starts with the bytes 0xFF 0xFE, which begin no document";
const char* const character_data_any_byte = "character data takes every byte but '<' and '&', control bytes included";
const char* const duplicate_attribute = "a later attribute of the same name replaces the earlier one";
const char* const entities_not_expanded =
    "entities are never expanded, declared or checked: a reference needs no declaration and replacement texts are "
    "not parsed";
const char* const character_references_by_form = "a character reference is checked for its form only, not its value";
const char* const parameter_entities_anywhere = "parameter-entity references are accepted inside entity values of the internal subset";

struct departure {
  bool accepted;
  const char* reason;
};

const std::map<std::string, departure> departures = {
    {"valid/sa/049.xml", {false, utf16_not_read}},
    {"valid/sa/050.xml", {false, utf16_not_read}},
    {"valid/sa/051.xml", {false, utf16_not_read}},
    {"valid/sa/063.xml", {false, names_are_ascii}},
    {"not-wf/sa/030.xml", {true, character_data_any_byte}},
    {"not-wf/sa/033.xml", {true, character_data_any_byte}},
    {"not-wf/sa/038.xml", {true, duplicate_attribute}},
    {"not-wf/sa/071.xml", {true, entities_not_expanded}},
    {"not-wf/sa/072.xml", {true, entities_not_expanded}},
    {"not-wf/sa/073.xml", {true, entities_not_expanded}},
    {"not-wf/sa/074.xml", {true, entities_not_expanded}},
    {"not-wf/sa/075.xml", {true, entities_not_expanded}},
    {"not-wf/sa/076.xml", {true, entities_not_expanded}},
    {"not-wf/sa/077.xml", {true, entities_not_expanded}},
    {"not-wf/sa/078.xml", {true, entities_not_expanded}},
    {"not-wf/sa/079.xml", {true, entities_not_expanded}},
    {"not-wf/sa/080.xml", {true, entities_not_expanded}},
    {"not-wf/sa/081.xml", {true, entities_not_expanded}},
    {"not-wf/sa/082.xml", {true, entities_not_expanded}},
    {"not-wf/sa/083.xml", {true, entities_not_expanded}},
    {"not-wf/sa/084.xml", {true, entities_not_expanded}},
    {"not-wf/sa/090.xml", {true, entities_not_expanded}},
    {"not-wf/sa/092.xml", {true, entities_not_expanded}},
    {"not-wf/sa/103.xml", {true, entities_not_expanded}},
    {"not-wf/sa/115.xml", {true, entities_not_expanded}},
    {"not-wf/sa/116.xml", {true, entities_not_expanded}},
    {"not-wf/sa/117.xml", {true, entities_not_expanded}},
    {"not-wf/sa/119.xml", {true, entities_not_expanded}},
    {"not-wf/sa/120.xml", {true, entities_not_expanded}},
    {"not-wf/sa/140.xml", {true, entities_not_expanded}},
    {"not-wf/sa/141.xml", {true, entities_not_expanded}},
    {"not-wf/sa/142.xml", {true, character_references_by_form}},
    {"not-wf/sa/143.xml", {true, character_references_by_form}},
    {"not-wf/sa/144.xml", {true, character_references_by_form}},
    {"not-wf/sa/145.xml", {true, character_references_by_form}},
    {"not-wf/sa/146.xml", {true, character_references_by_form}},
    {"not-wf/sa/153.xml", {true, entities_not_expanded}},
    {"not-wf/sa/160.xml", {true, parameter_entities_anywhere}},
    {"not-wf/sa/162.xml", {true, parameter_entities_anywhere}},
    {"not-wf/sa/166.xml", {true, bytes_not_decoded}},
    {"not-wf/sa/167.xml", {true, bytes_not_decoded}},
    {"not-wf/sa/168.xml", {true, bytes_not_decoded}},
    {"not-wf/sa/169.xml", {true, bytes_not_decoded}},
    {"not-wf/sa/170.xml", {true, bytes_not_decoded}},
    {"not-wf/sa/171.xml", {true, bytes_not_decoded}},
    {"not-wf/sa/172.xml", {true, bytes_not_decoded}},
    {"not-wf/sa/173.xml", {true, bytes_not_decoded}},
    {"not-wf/sa/174.xml", {true, bytes_not_decoded}},
    {"not-wf/sa/175.xml", {true, bytes_not_decoded}},
    {"not-wf/sa/177.xml", {true, bytes_not_decoded}},
    {"not-wf/sa/180.xml", {true, entities_not_expanded}},
    {"not-wf/sa/182.xml", {true, entities_not_expanded}},
    {"not-wf/sa/185.xml", {true, entities_not_expanded}},
};

bool accepts(const fs::path& file) {
  xml::weave doc;
  try {
    doc.read(file.string());
    return true;
  } catch (const xml::exception&) {
    return false;
  }
}

TEST(XmlTest, VerdictsOnTheStandaloneCases) {
  TW_NEEDS_SHARED_TESTDATA();
  const fs::path suite = fs::path(TW_SHARED_TESTDATA) / "xml" / "xmltest";
  int checked = 0;
  for (const auto& [folder, valid] : {std::pair{"valid/sa", true}, std::pair{"not-wf/sa", false}}) {
    for (const auto& entry : fs::directory_iterator(suite / folder)) {
      if (entry.path().extension() != ".xml") continue;
      std::string name = std::string(folder) + "/" + entry.path().filename().string();
      auto departed = departures.find(name);
      bool expected = departed == departures.end() ? valid : departed->second.accepted;
      SCOPED_TRACE(departed == departures.end() ? name : name + ": " + departed->second.reason);
      EXPECT_EQ(accepts(entry.path()), expected);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 121 + 186);  // the suite is whole
}

}  // namespace
