#include "interchange/message_exchange.h"

void SendRequest(PipeClient& client, Message& message) {
  std::string reply;
  client.Transact(message.ToText(), reply);
  if (reply.empty()) {
    message.Clear();
  } else {
    message.FromText(reply);
  }
}

bool ReceiveRequest(PipeServer& server, Message& message) {
  std::string request;
  server.Receive(request);
  if (request.empty()) return false;
  try {
    message.FromText(request);
  } catch (const std::exception& failure) {
    throw UnreadableRequest(failure.what());
  }
  return true;
}

void SendReply(PipeServer& server, Message& message) { server.Reply(message.ToText()); }

void RequestPossibleActions(PossibleActions& flags, const std::string& pipe_name) {
  PipeClient client(pipe_name);
  if (!client.ServerExists()) {
    flags.Clear();
    return;
  }
  Message message(MessageType::PossibleActions);
  SendRequest(client, message);
  if (message.type() != MessageType::PossibleActions) message.ThrowUnexpected();
  xml::archive ar(message.Root(), true);
  SerializePossibleActions(ar, flags);
}
