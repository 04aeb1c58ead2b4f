// The transport against a peer written apart from it (tests/interchange/pipe_peer.py).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include "interchange/pipe_transport.h"
#include "tests/platform/win32/pipe_test_folder.h"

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
  char line[16] = {};
  ASSERT_NE(std::fgets(line, sizeof line, peer), nullptr);
  ASSERT_STREQ(line, "ready\n");
  EXPECT_TRUE(PipeClient(kName).ServerExists());
  std::string reply;
  PipeClient(kName).Transact(kRequest, reply);
  EXPECT_EQ(reply, kReply);
  EXPECT_EQ(read_rest(peer), kRequest);
  EXPECT_EQ(::pclose(peer), 0);
}

}  // namespace
