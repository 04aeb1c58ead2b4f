// One request and its reply over the pipes, in messages.
#pragma once

#include <string>

#include "core/exception.h"
#include "interchange/message.h"
#include "interchange/pipe_transport.h"
#include "interchange/possible_actions.h"

// Sends the message as the request; the same object then holds the reply.
void SendRequest(PipeClient& client, Message& message);
// A request whose text is no message; its client is still connected, waiting for the reply.
class UnreadableRequest : public xtd::exception {
 public:
  using xtd::exception::exception;
};

// Waits for one request; false (the message untouched) for the empty message, the wake-up.
// Raises UnreadableRequest, with the parser's text, for a request it cannot read.
bool ReceiveRequest(PipeServer& server, Message& message);
// Sends the reply and ends the connection.
void SendReply(PipeServer& server, Message& message);
// Asks the server of the pipe for its flags; all false, and nothing raised, when no server is
// there.
void RequestPossibleActions(PossibleActions& flags, const std::string& pipe_name);
