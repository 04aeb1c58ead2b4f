// Parse and write throughput of xmlweave on a generated project of about 20 MB (many small
// elements, and long hex attribute values as stored masks), beside expat parsing the same bytes.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include "xml/weave.h"

namespace {

std::string hex_blob(std::mt19937& random, std::size_t bytes) {
  std::string text;
  text.reserve(bytes * 2);
  for (std::size_t i = 0; i < bytes; ++i) {
    unsigned value = random() & 0xFF;
    text += "0123456789abcdef"[value >> 4];
    text += "0123456789abcdef"[value & 15];
  }
  return text;
}

// A project as the application writes it: segments with their masks, parameters and one
// transformation per frame, and a timing tree.
std::string project_text() {
  std::mt19937 random(7);
  std::ostringstream out;
  out << "<Tarnwick version=\"1\">\n <Composition first=\"0\" last=\"2000\" path=\"/footage/shot_0001.png\">\n";
  for (int segment = 0; segment < 40; ++segment) {
    out << "  <Segment key=\"" << segment * 10 << "\" model=\"affine\" estimation=\"normal\">\n";
    out << "   <Mask width=\"720\" height=\"576\" encoded=\"" << hex_blob(random, 60000) << "\"/>\n";
    out << "   <Motion>\n";
    for (int frame = 0; frame < 1500; ++frame) {
      out << "    <t f=\"" << frame << "\" x=\"" << (random() % 10000) / 7.0 << "\" y=\"" << (random() % 10000) / 3.0
          << "\" xx=\"1.0023\" xy=\"-0.00123\" yx=\"0.00121\" yy=\"0.99871\"/>\n";
    }
    out << "   </Motion>\n   <TimingTree>\n";
    for (int node = 0; node < 50; ++node)
      out << "    <node calls_count=\"" << node << "\" name=\"stage&amp;" << node << "\" node_time=\"0.5\" subtree_time=\"1\"/>\n";
    out << "   </TimingTree>\n  </Segment>\n";
  }
  out << " </Composition>\n</Tarnwick>\n";
  return out.str();
}

const std::string& project() {
  static const std::string text = project_text();
  return text;
}

void BM_ParseXmlweave(benchmark::State& state) {
  const std::string& text = project();
  for (auto _ : state) {
    xml::weave doc;
    doc.parse(text);
    benchmark::DoNotOptimize(doc.root().handle);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Expat with element handlers that only count, so it reads every tag and attribute but builds nothing.
void BM_ParseExpat(benchmark::State& state) {
  const std::string& text = project();
  for (auto _ : state) {
    long elements = 0;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &elements);
    XML_SetElementHandler(
        parser, [](void* data, const XML_Char*, const XML_Char**) { ++*static_cast<long*>(data); },
        [](void*, const XML_Char*) {});
    if (XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) != XML_STATUS_OK)
      state.SkipWithError("expat refused the document");
    XML_ParserFree(parser);
    benchmark::DoNotOptimize(elements);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_WriteXmlweave(benchmark::State& state) {
  xml::weave doc;
  doc.parse(project());
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream out;
    doc.write(out);
    bytes += out.str().size();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

BENCHMARK(BM_ParseXmlweave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseExpat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteXmlweave)->Unit(benchmark::kMillisecond);

}  // namespace
