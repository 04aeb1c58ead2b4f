#pragma once
// The thread that serves one pipe: it waits for a request, hands it to Handle, sends the reply
// and waits again, until the empty message from this process arrives. A client that fails (it
// leaves, sends too little, too much or no message, or is too slow) loses its exchange and
// nothing more. A failure of Handle is answered as "exception occured" and reported through
// OnError; one of the listener is reported and the loop starts again on the same pipe.
#include <atomic>
#include <string>

#include "core/thread.h"
#include "interchange/message.h"
#include "interchange/pipe_transport.h"

namespace TW {

class Sleeper : public mswin::thread {
 public:
  // Takes the pipe (the creation failure reaches the caller) and builds the thread suspended:
  // the subclass resumes it once it is complete.
  explicit Sleeper(const std::string& pipe_name);
  // Ends the thread before the server goes.
  virtual ~Sleeper();

  // Wakes the server and waits for its thread to end; true when no failure was reported. The
  // wake-up's failure reaches the caller.
  bool Stop();

 protected:
  void Run() override;
  // Leaves the reply in the same message; false for a request it does not understand.
  virtual bool Handle(Message& message) = 0;
  // Subclass destructors call this first: Run must not call Handle on a half-destroyed object.
  // Stops the thread, and when the wake-up fails closes the listener so that the wait returns.
  void End() noexcept;

 private:
  void Serve(Message& message);
  // The Error "unknown message" for a request that is no message.
  void Refuse(Message& message);
  void Reply(Message& message);

  PipeServer server_;
  std::atomic<bool> ending_{false};
};

}  // namespace TW
