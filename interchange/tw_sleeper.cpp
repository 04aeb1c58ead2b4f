#include "interchange/tw_sleeper.h"

#include <exception>
#include <iostream>

#include "interchange/message_exchange.h"
#include "interchange/internal/pipe_failure.h"

namespace TW {
namespace {

// One client's failure is no failure of the server: it goes to the debug output only, so that
// a peer that crashes or misbehaves can neither stop the server nor flood the user with boxes.
void note_client_failure(const char* text) { std::clog << "\npipe client dropped: " << text << std::endl; }

}  // namespace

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

// Only a failure of the listener leaves: every failure of one client's exchange ends that
// exchange, and the loop waits for the next client.
void Sleeper::Run() {
  for (;;) {
    Message message;
    try {
      if (!ReceiveRequest(server_, message)) return;
      Serve(message);
    } catch (const UnreadableRequest& failure) {
      note_client_failure(failure.what());
      Refuse(message);
    } catch (const PipeClientFailure& failure) {
      note_client_failure(failure.what());
    } catch (...) {
      if (ending_) return;  // the listener was shut down under the wait
      throw;
    }
  }
}

// A handler's failure is the program's own: the client gets "exception occured", then the
// failure is reported, and the loop serves on.
void Sleeper::Serve(Message& message) {
  std::exception_ptr failure;
  try {
    if (!Handle(message)) MakeErrorMessage(message, "unknown message");
  } catch (...) {
    failure = std::current_exception();
    MakeErrorMessage(message, "exception occured");
  }
  if (!failure) return Reply(message);
  try {
    Reply(message);
  } catch (const PipeClientFailure& lost) {
    note_client_failure(lost.what());  // the handler's failure is the one to report
  }
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& handler_failure) {
    report_error(handler_failure.what());
  }
  // Anything else (no standard exception) leaves for the thread base's fault report.
}

void Sleeper::Refuse(Message& message) {
  MakeErrorMessage(message, "unknown message");
  try {
    Reply(message);
  } catch (const PipeClientFailure& failure) {
    note_client_failure(failure.what());
  }
}

void Sleeper::Reply(Message& message) {
  SendReply(server_, message);
  // A failure after this one restarts at once: the back-off is for a listener that keeps failing.
  made_progress();
}

}  // namespace TW
