// Round trips of small messages and throughput of a large one over the local pipe transport.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "interchange/pipe_transport.h"

namespace {

const std::string kName = "\\\\.\\pipe\\TWBench";

// A server thread that answers every request with `reply` until it is woken.
class EchoServer {
 public:
  explicit EchoServer(std::string reply) : server_(kName), reply_(std::move(reply)) {
    thread_ = std::thread([this] {
      for (std::string request;;) {
        server_.Receive(request);
        if (request.empty()) return;
        server_.Reply(reply_);
      }
    });
  }
  ~EchoServer() {
    server_.WakeUp();
    thread_.join();
  }

 private:
  PipeServer server_;
  std::string reply_;
  std::thread thread_;
};

void use_private_runtime_folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/tw-pipe-bench-XXXXXX";
    return std::string(::mkdtemp(pattern));
  }();
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

void BM_SmallRoundTrip(benchmark::State& state) {
  use_private_runtime_folder();
  EchoServer server("<Message type=\"PossibleActions\" Overlay=\"1\"/>\n");
  PipeClient client(kName);
  std::string reply;
  for (auto _ : state) {
    client.Transact("<Message type=\"PossibleActions\"/>\n", reply);
    benchmark::DoNotOptimize(reply);
  }
  state.counters["round_trips_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SmallRoundTrip)->UseRealTime();

void BM_LargeMessage(benchmark::State& state) {
  use_private_runtime_folder();
  EchoServer server("");
  PipeClient client(kName);
  const std::string request(10 << 20, 'h');
  std::string reply;
  for (auto _ : state) client.Transact(request, reply);
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(request.size()));
}
BENCHMARK(BM_LargeMessage)->UseRealTime();

}  // namespace
