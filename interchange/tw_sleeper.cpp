#include "interchange/tw_sleeper.h"

#include "interchange/message_exchange.h"

namespace TW {

Sleeper::Sleeper(const std::string& pipe_name) : mswin::thread(true), server_(pipe_name) { restart = true; }

Sleeper::~Sleeper() { End(); }

bool Sleeper::Stop() {
  server_.WakeUp();
  return join();
}

void Sleeper::End() noexcept {
  if (ending_.exchange(true)) return;
  restart = false;
  cut_restart_wait();
  if (is_finished()) return;
  try {
    Stop();
    return;
  } catch (...) {
    // The wake-up could not reach the pipe: close the listener under the waiting thread.
  }
  server_.ShutDown();
  (void)join();
}

void Sleeper::Run() {
  for (;;) {
    Message message;
    try {
      if (!ReceiveRequest(server_, message)) return;
    } catch (...) {
      if (ending_) return;  // the listener was shut down under the wait
      throw;
    }
    bool understood = false;
    try {
      understood = Handle(message);
    } catch (...) {
      MakeErrorMessage(message, "exception occured");
      try {
        SendReply(server_, message);
      } catch (...) {
        // The handler's failure is the one to report.
      }
      throw;
    }
    if (!understood) MakeErrorMessage(message, "unknown message");
    SendReply(server_, message);
  }
}

}  // namespace TW
