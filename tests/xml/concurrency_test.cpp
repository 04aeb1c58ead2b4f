// Parses on several threads at once: the grammar's helpers are per thread, the classes read-only.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "xml/weave.h"

namespace {

std::string document_for(int thread) {
  std::string text = "<?xml version='1.0'?><!DOCTYPE t [<!ELEMENT t ANY>]><t n='" + std::to_string(thread) + "'>";
  for (int i = 0; i < 50; ++i) text += "<e i='" + std::to_string(i) + "' v='&amp;&#65;'>x<f/></e>";
  return text + "</t>";
}

std::string written(xml::weave& doc) {
  std::ostringstream out;
  doc.write(out);
  return out.str();
}

TEST(Concurrency, ParsesOnSeveralThreadsAtOnce) {
  constexpr int threads = 8;
  std::vector<std::string> texts, expected;
  for (int t = 0; t < threads; ++t) {
    texts.push_back(document_for(t));
    xml::weave doc;
    doc.parse(texts.back());
    expected.push_back(written(doc));
  }
  std::vector<int> mismatches(threads, 0);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      for (int round = 0; round < 200; ++round) {
        xml::weave doc;
        doc.parse(texts[t]);
        mismatches[t] += written(doc) != expected[t];
        try {
          doc.parse("<broken>");
        } catch (const xml::stream_parse_error&) {
        }
      }
    });
  }
  for (auto& w : workers) w.join();
  EXPECT_EQ(mismatches, std::vector<int>(threads, 0));
}

}  // namespace
