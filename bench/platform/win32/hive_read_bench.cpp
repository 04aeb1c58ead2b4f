// Reading a hive with one key of many values, and with one key of many subkeys: every registry
// call reads its hive afresh, so this is the cost of each call on such a hive.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win32/internal/regedit_text.h"
#include "platform/win32/registry.h"

namespace {

using win32::reg_node;

std::string hive_of_values(int count) {
  reg_node root;
  bool created = false;
  reg_node& key = root.subkey("Software", created);
  for (int i = 0; i < count; ++i) {
    key.values.push_back({"Value " + std::to_string(i), win32::reg_type::dword, std::string(4, '\1')});
  }
  return win32::format_regedit4(root, "HKEY_CURRENT_USER");
}

std::string hive_of_subkeys(int count) {
  reg_node root;
  bool created = false;
  reg_node& key = root.subkey("Software", created);
  for (int i = 0; i < count; ++i) {
    key.subkey("Key " + std::to_string(i), created).values.push_back({"", win32::reg_type::sz, std::string("x\0", 2)});
  }
  return win32::format_regedit4(root, "HKEY_CURRENT_USER");
}

void parse(benchmark::State& state, std::string (*hive)(int)) {
  const std::string text = hive(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(win32::parse_regedit4(text, "HKEY_CURRENT_USER"));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ParseKeyOfManyValues(benchmark::State& state) { parse(state, hive_of_values); }
void BM_ParseKeyOfManySubkeys(benchmark::State& state) { parse(state, hive_of_subkeys); }

// One value queried through the registry from a hive file of that many values.
void BM_QueryValueInKeyOfManyValues(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "hive_bench.XXXXXX").string();
  ::mkdtemp(folder.data());
  ::setenv("TW_REGISTRY_DIR", folder.c_str(), 1);
  std::ofstream(win32::hive_file_path(win32::current_user())) << hive_of_values(static_cast<int>(state.range(0)));
  win32::reg_key key = nullptr;
  if (win32::reg_open_key(win32::current_user(), "Software", &key) != win32::reg_success) state.SkipWithError("no key");
  std::string data;
  for (auto _ : state) {
    if (win32::reg_query_value(key, "value 7", nullptr, &data) != win32::reg_success) state.SkipWithError("no value");
  }
  win32::reg_close_key(key);
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_ParseKeyOfManyValues)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseKeyOfManySubkeys)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryValueInKeyOfManyValues)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace
