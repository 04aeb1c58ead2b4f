// Parse, read and write throughput of xmlweave on a generated project of about 20 MB (many small
// elements, and long hex attribute values as stored masks), beside expat parsing the same bytes.
#include <benchmark/benchmark.h>
#include <expat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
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

std::string number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// A project as the application writes it, built and written through the library: segments with
// their masks, parameters and one transformation per frame, and a timing tree.
std::string project_text() {
  std::mt19937 random(7);
  xml::weave doc;
  doc.create("Tarnwick");
  xml::document& api = *doc.root().document;
  auto child = [&](xml::document::handle parent, const char* name,
                   std::initializer_list<std::pair<const char*, std::string>> attributes) {
    xml::document::handle h = api.add_child(parent, name);
    for (const auto& [key, value] : attributes) api.set_attribute(h, key, value);
    return h;
  };
  auto composition = child(doc.root().handle, "Composition", {{"first", "0"}, {"last", "2000"}, {"path", "/footage/shot_0001.png"}});
  for (int segment = 0; segment < 64; ++segment) {
    auto s = child(composition, "Segment", {{"key", std::to_string(segment * 10)}, {"model", "affine"}, {"estimation", "normal"}});
    child(s, "Mask", {{"width", "720"}, {"height", "576"}, {"encoded", hex_blob(random, 80000)}});
    auto motion = child(s, "Motion", {});
    for (int frame = 0; frame < 1500; ++frame) {
      child(motion, "t",
            {{"f", std::to_string(frame)}, {"x", number((random() % 10000) / 7.0)}, {"y", number((random() % 10000) / 3.0)},
             {"xx", "1.0023"}, {"xy", "-0.00123"}, {"yx", "0.00121"}, {"yy", "0.99871"}});
    }
    auto timing = child(s, "TimingTree", {});
    for (int node = 0; node < 50; ++node)
      child(timing, "node", {{"calls_count", std::to_string(node)}, {"name", "stage&" + std::to_string(node)},
                             {"node_time", "0.5"}, {"subtree_time", "1"}});
  }
  std::ostringstream out;
  doc.write(out);
  return out.str();
}

const std::string& project() {
  static const std::string text = project_text();
  return text;
}

void BM_ParseXmlweave(benchmark::State& state) {
  const std::string& text = project();
  state.counters["megabytes"] = static_cast<double>(text.size()) / 1e6;
  for (auto _ : state) {
    xml::weave doc;
    doc.parse(text);
    benchmark::DoNotOptimize(doc.root().handle);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The same bytes read from a file, as a project is opened.
void BM_ReadXmlweave(benchmark::State& state) {
  const std::string& text = project();
  char pattern[] = "/tmp/tw-xml-bench-XXXXXX";
  const int fd = ::mkstemp(pattern);
  if (fd < 0) return state.SkipWithError("no temporary file");
  ::close(fd);
  std::ofstream(pattern, std::ios::binary) << text;
  for (auto _ : state) {
    xml::weave doc;
    doc.read(pattern);
    benchmark::DoNotOptimize(doc.root().handle);
  }
  std::remove(pattern);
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
BENCHMARK(BM_ReadXmlweave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseExpat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteXmlweave)->Unit(benchmark::kMillisecond);

}  // namespace
