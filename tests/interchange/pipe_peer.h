#pragma once
// Runs tests/interchange/pipe_peer.py, a peer of the pipes written apart from our transport.
#include <cstdio>
#include <string>
#include <vector>

namespace test {

// The peer with its arguments single-quoted for the shell: none of them may hold a single quote.
inline FILE* start_peer(const std::string& mode, const std::string& pipe_name, const std::vector<std::string>& texts) {
  std::string command = "/usr/bin/python3 '" TW_PIPE_PEER_SCRIPT "' " + mode + " '" + pipe_name + "'";
  for (const std::string& text : texts) command += " '" + text + "'";
  return ::popen(command.c_str(), "r");
}

inline std::string read_rest(FILE* peer) {
  std::string out;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, peer)) > 0;) out.append(buffer, got);
  return out;
}

// A server peer, from its start until it has served its replies.
class peer_server {
 public:
  peer_server(const std::string& pipe_name, const std::vector<std::string>& replies)
      : peer_(start_peer("server", pipe_name, replies)) {
    char line[16] = {};
    ready_ = peer_ != nullptr && std::fgets(line, sizeof line, peer_) != nullptr && std::string(line) == "ready\n";
  }
  peer_server(const peer_server&) = delete;
  peer_server& operator=(const peer_server&) = delete;
  ~peer_server() { finish(); }

  bool ready() const { return ready_; }
  // Waits until the peer has ended; gives the requests it received, one after the other.
  std::string finish() {
    if (peer_ == nullptr) return requests_;
    requests_ = read_rest(peer_);
    status_ = ::pclose(peer_);
    peer_ = nullptr;
    return requests_;
  }
  int status() const { return status_; }

 private:
  FILE* peer_;
  bool ready_ = false;
  std::string requests_;
  int status_ = -1;
};

// Runs a client peer to its end; gives what it printed, and its exit status in `status`.
inline std::string run_client(const std::string& mode, const std::string& pipe_name, const std::string& request,
                              int& status) {
  FILE* peer = start_peer(mode, pipe_name, {request});
  if (peer == nullptr) return "(no peer)";
  std::string out = read_rest(peer);
  status = ::pclose(peer);
  return out;
}

}  // namespace test
