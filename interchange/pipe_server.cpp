#include <algorithm>
#include <cerrno>

#include "interchange/internal/pipe_failure.h"
#include "interchange/pipe_transport.h"
#include "platform/win32/last_error.h"

namespace {

// Clients read side by side at the most; more wait to be accepted.
constexpr std::size_t kMaxPendingClients = 16;

template <class Item>
void drop_closed(std::vector<Item>& items) {
  std::erase_if(items, [](const Item& item) { return !item.connection.valid(); });
}

}  // namespace

PipeServer::PipeServer(const std::string& name) : name_(name) {
  if (!listener_.open(name_)) fail_pipe_step("CreateNamedPipe");
}

void PipeServer::Receive(std::string& text) {
  Disconnect();
  for (;;) {
    bool client_waiting = false;
    std::vector<bool> ready;
    WaitForClients(client_waiting, ready);
    CloseFinishedReplies();
    // A new client has mostly sent its request by the time it is accepted: it is read at once.
    if (client_waiting && AcceptClient()) ready.push_back(true);
    if (TakeRequest(ready, text)) return;
  }
}

// Until a new client waits, a pending one has sent something, or the earliest deadline of the
// pending and the replied clients. The replied ones are not watched: that each one has left is
// seen when the server wakes anyway, which spares a wake-up for each exchange.
void PipeServer::WaitForClients(bool& client_waiting, std::vector<bool>& ready) {
  std::vector<const win32::PipeConnection*> watched;
  auto deadline = win32::PipeClock::time_point::max();
  for (const Pending& client : pending_) {
    watched.push_back(&client.connection);
    deadline = std::min(deadline, client.request.deadline());
  }
  for (const Closing& client : closing_) deadline = std::min(deadline, client.deadline);
  const win32::PipeListener* listener = pending_.size() < kMaxPendingClients ? &listener_ : nullptr;
  if (!win32::wait_for_pipes(listener, watched, deadline, client_waiting, ready)) fail_pipe_step("ConnectNamedPipe");
}

bool PipeServer::AcceptClient() {
  Pending client{{}, false, PipeFrameReader(win32::PipeClock::now() + win32::pipe_io_timeout())};
  if (listener_.accept_waiting(client.connection, client.same_process)) {
    pending_.push_back(std::move(client));
    return true;
  }
  if (errno != EAGAIN && errno != EWOULDBLOCK) fail_pipe_step("ConnectNamedPipe");
  return false;
}

// Closes the replied clients that have read to the end, and those past their deadline.
void PipeServer::CloseFinishedReplies() {
  const auto now = win32::PipeClock::now();
  for (Closing& client : closing_) {
    char sink[4096];
    std::size_t got = 0;
    // What the client sends after its reply is not read by anyone.
    const bool open = client.connection.read_available(sink, sizeof sink, got);
    if (!open || now >= client.deadline) client.connection.close();
  }
  drop_closed(closing_);
}

// Reads what the ready clients sent; true when one request is whole, which is then the
// connection's. A client that failed is dropped and its failure raised.
bool PipeServer::TakeRequest(const std::vector<bool>& ready, std::string& text) {
  const auto now = win32::PipeClock::now();
  bool taken = false;
  const PipeFrameReader* failed = nullptr;
  for (std::size_t i = 0; i < pending_.size() && !taken && failed == nullptr; ++i) {
    Pending& client = pending_[i];
    auto progress = ready[i] ? client.request.take(client.connection) : PipeFrameReader::progress::waiting;
    if (progress == PipeFrameReader::progress::waiting && now >= client.request.deadline()) {
      progress = client.request.abandon(ETIMEDOUT);
    }
    if (progress == PipeFrameReader::progress::failed) {
      failed = &client.request;
    } else if (progress == PipeFrameReader::progress::complete) {
      // An empty message from another process is no wake-up.
      taken = !client.request.text().empty() || client.same_process;
      if (taken) {
        text = std::move(client.request.text());
        client_ = std::move(client.connection);
      }
    }
    if (progress != PipeFrameReader::progress::waiting) client.connection.close();
  }
  if (failed != nullptr) {
    const int error = failed->failure();
    const char* step = failed->failed_step();
    drop_closed(pending_);
    win32::set_last_error(error);
    fail_client_step(step);
  }
  drop_closed(pending_);
  return taken;
}

void PipeServer::Reply(const std::string& text) {
  win32::PipeConnection client = std::move(client_);
  try {
    write_pipe_message(client, text);
  } catch (const xtd::exception& failure) {
    throw PipeClientFailure(failure.what());
  }
  if (!client.end_writing()) fail_client_step("FlushFileBuffers (pipe)");
  closing_.push_back({std::move(client), win32::PipeClock::now() + pipe_message_time(text.size())});
}

void PipeServer::WakeUp() {
  win32::PipeConnection connection = PipeClient(name_).Connect();
  static const unsigned char empty[4] = {};
  (void)connection.write_all(empty, sizeof empty);
}
