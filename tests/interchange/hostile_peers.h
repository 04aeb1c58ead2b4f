#pragma once
// Peers of tests/interchange/pipe_peer.py that crash or misbehave, for both pipe servers: what
// they cost the clients that come next, and the server's process in memory.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "interchange/message_exchange.h"
#include "interchange/pipe_frame_reader.h"
#include "tests/interchange/pipe_peer.h"

namespace test {

struct HostileClient {
  const char* name;
  const char* mode;  // of the peer
  const char* text;
  friend void PrintTo(const HostileClient& c, std::ostream* out) { *out << c.name; }
};

inline const HostileClient kHostileClients[] = {
    {"TwentyThatConnectAndClose", "close", "20"},
    {"OneThatClosesAfterTheLength", "length-close", "<Message type=\"PossibleActions\"/>"},
    {"AGarbageRequest", "client", "garbage, no message"},
    {"OneThatLeavesBeforeItsReply", "leave", "<Message type=\"PossibleActions\"/>"},
};

inline std::string hostile_client_name(const ::testing::TestParamInfo<HostileClient>& info) {
  return info.param.name;
}

// Runs the hostile client to its end, then asks the server for its flags with the program's own
// client, which must be answered within a second: far below the client's time-out and any
// back-off of the server.
inline void expect_next_client_answered_at_once(const HostileClient& hostile, const std::string& pipe_name,
                                                PossibleActions& flags) {
  int status = -1;
  const std::string reply = run_client(hostile.mode, pipe_name, hostile.text, status);
  EXPECT_EQ(status, 0) << reply;
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_NO_THROW(RequestPossibleActions(flags, pipe_name));
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
  EXPECT_LT(waited, std::chrono::seconds(1)) << waited.count() << " ms";
}

// Clients that announce the longest message a server takes and then send nothing, as a peer
// that means harm would.

// The process's peak resident memory in bytes since the last reset_peak_memory().
inline long long peak_resident_bytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
  }
  return -1;
}

inline void reset_peak_memory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Sixteen clients at once that each announce the longest message a server takes (64 MiB) and
// send nothing must cost the server's process less than 16 MB; waits until the server has
// closed them all at their deadline. The server must have served once already: its thread's
// start reads the debug information for fault reports, which is no cost of these clients.
inline void expect_announcing_clients_cost_little(const std::string& pipe_name) {
  constexpr int kClients = 16;
  reset_peak_memory();
  const long long before = peak_resident_bytes();
  const auto started = std::chrono::steady_clock::now();
  std::vector<FILE*> peers;
  for (int i = 0; i < kClients; ++i) {
    FILE* peer = start_peer("announce", pipe_name, {std::to_string(kMaxPipeMessageBytes)});
    char line[16] = {};
    if (peer != nullptr && std::fgets(line, sizeof line, peer) != nullptr) peers.push_back(peer);
  }
  int closed = 0;
  for (FILE* peer : peers) closed += ::pclose(peer) == 0 ? 1 : 0;
  const auto held = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(closed, kClients) << "closed by the server";
  EXPECT_GE(held, pipe_message_time(kMaxPipeMessageBytes)) << "their deadline grew with the length: it was read";
  EXPECT_LT(peak_resident_bytes() - before, 16ll << 20);
}

}  // namespace test
