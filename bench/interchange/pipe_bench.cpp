// Round trips of small messages and throughput of a large one over the local pipe transport,
// beside a plain Unix-socket echo with the same framing (blocking calls, no checks, no time-outs):
// the cost of what the transport adds.
#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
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

const std::string kSmallRequest = "<Message type=\"PossibleActions\"/>\n";
const std::string kSmallReply = "<Message type=\"PossibleActions\" Overlay=\"1\"/>\n";

template <class Client>
void small_round_trips(benchmark::State& state, Client&& client) {
  std::string reply;
  for (auto _ : state) {
    client.Transact(kSmallRequest, reply);
    benchmark::DoNotOptimize(reply);
  }
  state.counters["round_trips_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SmallRoundTrip(benchmark::State& state) {
  use_private_runtime_folder();
  EchoServer server(kSmallReply);
  small_round_trips(state, PipeClient(kName));
}
BENCHMARK(BM_SmallRoundTrip)->UseRealTime();

// The same exchange over bare sockets: a 4-byte length, then the text, each way; the server
// closes after its reply.
namespace plain {

bool read_exact(int fd, void* data, std::size_t size) {
  for (auto* at = static_cast<char*>(data); size > 0;) {
    const ssize_t got = ::recv(fd, at, size, 0);
    if (got <= 0) return false;
    at += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool write_frame(int fd, const std::string& text) {
  const auto length = static_cast<std::uint32_t>(text.size());
  return ::send(fd, &length, 4, MSG_NOSIGNAL) == 4 &&
         (text.empty() || ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size()));
}

bool read_frame(int fd, std::string& text) {
  std::uint32_t length = 0;
  if (!read_exact(fd, &length, 4)) return false;
  text.resize(length);
  return read_exact(fd, text.data(), length);
}

sockaddr_un address_of(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  return address;
}

class EchoServer {
 public:
  EchoServer(std::string path, std::string reply) : path_(std::move(path)), reply_(std::move(reply)) {
    ::unlink(path_.c_str());
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = address_of(path_);
    if (::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0) {
      std::abort();
    }
    thread_ = std::thread([this] {
      for (std::string request;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        const bool served = fd >= 0 && read_frame(fd, request) && !request.empty() && write_frame(fd, reply_);
        if (fd >= 0) ::close(fd);
        if (!served) return;
      }
    });
  }
  ~EchoServer() {
    std::string none;
    Transact("", none);
    thread_.join();
    ::close(listener_);
    ::unlink(path_.c_str());
  }

  void Transact(const std::string& request, std::string& reply) const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = address_of(path_);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || !write_frame(fd, request) ||
        (!request.empty() && !read_frame(fd, reply))) {
      std::abort();
    }
    ::close(fd);
  }

 private:
  std::string path_;
  std::string reply_;
  int listener_ = -1;
  std::thread thread_;
};

}  // namespace plain

void BM_SmallRoundTripPlainEcho(benchmark::State& state) {
  use_private_runtime_folder();
  const plain::EchoServer server(std::string(std::getenv("XDG_RUNTIME_DIR")) + "/plain-echo", kSmallReply);
  small_round_trips(state, server);
}
BENCHMARK(BM_SmallRoundTripPlainEcho)->UseRealTime();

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
