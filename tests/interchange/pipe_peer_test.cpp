// The transport against a peer written apart from it (tests/interchange/pipe_peer.py).
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/exception.h"
#include "interchange/pipe_transport.h"
#include "tests/platform/win32/pipe_test_folder.h"
#include "tests/platform/win32/pipe_timeout.h"

namespace {

const std::string kName = "\\\\.\\pipe\\TWPlugin";
const std::string kRequest = "<Message type=\"PossibleActions\"/>\n";
const std::string kReply = "<Message type=\"PossibleActions\" Overlay=\"1\" StillOverlay=\"1\"/>\n";

using PipePeerTest = PipeTestFolder;

// Runs the peer with its arguments single-quoted for the shell (none of ours holds a quote).
FILE* start_peer(const std::string& mode, const std::string& text) {
  const std::string command = "/usr/bin/python3 '" TW_PIPE_PEER_SCRIPT "' " + mode + " '" + kName + "' '" + text + "'";
  return ::popen(command.c_str(), "r");
}

std::string read_line(FILE* peer) {
  char line[64] = {};
  return std::fgets(line, sizeof line, peer) != nullptr ? line : "";
}

std::string read_rest(FILE* peer) {
  std::string out;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, peer)) > 0;) out.append(buffer, got);
  return out;
}

TEST_F(PipePeerTest, OurServerAnswersAnOutsideClient) {
  PipeServer server(kName);
  FILE* peer = start_peer("client", kRequest);
  ASSERT_NE(peer, nullptr);
  std::string request;
  server.Receive(request);
  server.Reply(kReply);
  EXPECT_EQ(request, kRequest);
  EXPECT_EQ(read_rest(peer), kReply);
  EXPECT_EQ(::pclose(peer), 0);
}

TEST_F(PipePeerTest, OurClientTalksToAnOutsideServer) {
  FILE* peer = start_peer("server", kReply);
  ASSERT_NE(peer, nullptr);
  ASSERT_EQ(read_line(peer), "ready\n");
  EXPECT_TRUE(PipeClient(kName).ServerExists());
  std::string reply;
  PipeClient(kName).Transact(kRequest, reply);
  EXPECT_EQ(reply, kReply);
  EXPECT_EQ(read_rest(peer), kRequest);
  EXPECT_EQ(::pclose(peer), 0);
}

// A server as the program runs one on its own thread: each request is answered, and a client
// whose request fails is passed over, until the server is woken.
class ServingThread {
 public:
  ServingThread() : thread_([this] { Serve(); }) {}
  ~ServingThread() {
    server_.WakeUp();
    thread_.join();
  }

 private:
  void Serve() {
    for (std::string request;;) {
      try {
        server_.Receive(request);
        if (request.empty()) return;
        server_.Reply("served: " + request);
      } catch (const xtd::exception&) {
        // That client's connection has ended; the next one is served.
      }
    }
  }

  PipeServer server_{kName};
  std::thread thread_;
};

struct HoldingClients {
  const char* name;
  const char* mode;  // of the peer
  int count;
  friend void PrintTo(const HoldingClients& c, std::ostream* out) { *out << c.name; }
};

class HoldingClientTest : public PipeTestFolder, public ::testing::WithParamInterface<HoldingClients> {};

// While outside clients hold the server (sending a byte a second, sending nothing, or reading
// their reply and then sending a byte a second), a client that comes right after them is served
// within its own time-out, and the server closes each of the others at its deadline. The
// time-out is still long enough for the holders to be there when that client comes.
TEST_P(HoldingClientTest, AClientThatComesNextIsServed) {
  const HoldingClients& c = GetParam();
  const ScopedPipeTimeout shorter_wait(500);
  ServingThread serving;
  std::vector<FILE*> peers;
  for (int i = 0; i < c.count; ++i) {
    FILE* peer = start_peer(c.mode, kRequest);
    ASSERT_NE(peer, nullptr);
    peers.push_back(peer);
    ASSERT_EQ(read_line(peer), "holding\n");
  }
  std::string reply;
  EXPECT_NO_THROW(PipeClient(kName).Transact("good", reply));
  EXPECT_EQ(reply, "served: good");
  for (FILE* peer : peers) EXPECT_EQ(::pclose(peer), 0) << "the server never closed the connection";
}

INSTANTIATE_TEST_SUITE_P(Peers, HoldingClientTest,
                         ::testing::Values(HoldingClients{"Drip", "drip", 1}, HoldingClients{"SixSilent", "silent", 6},
                                           HoldingClients{"DripAfterTheReply", "drip-after-reply", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
