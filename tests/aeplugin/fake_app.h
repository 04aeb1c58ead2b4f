#pragma once
// The application's pipe served by the test: each request is counted and answered by a
// script, on a thread of its own.
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "interchange/message_exchange.h"
#include "interchange/possible_actions.h"

class FakeApp {
 public:
  using Answer = std::function<void(Message& request)>;

  explicit FakeApp(Answer answer) : server_("\\\\.\\pipe\\TWApp"), answer_(std::move(answer)) {
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeApp() {
    server_.WakeUp();
    thread_.join();
  }

  // Answers PossibleActions requests with these flags, anything else with the empty message.
  static Answer Flags(PossibleActions flags) {
    return [flags](Message& message) mutable {
      if (message.type() != MessageType::PossibleActions) return message.Clear();
      message.Create(MessageType::PossibleActions);
      xml::archive ar(message.Root(), false);
      SerializePossibleActions(ar, flags);
    };
  }

  int requests() const { return requests_; }
  std::vector<std::string> texts() {
    std::lock_guard guard(lock_);
    return texts_;
  }

 private:
  void Serve() {
    for (;;) {
      Message message;
      try {
        if (!ReceiveRequest(server_, message)) return;
      } catch (...) {
        continue;
      }
      {
        std::lock_guard guard(lock_);
        texts_.push_back(message.ToText());
      }
      ++requests_;
      answer_(message);
      SendReply(server_, message);
    }
  }

  PipeServer server_;
  Answer answer_;
  std::atomic<int> requests_{0};
  std::mutex lock_;
  std::vector<std::string> texts_;
  std::thread thread_;
};
