#include "aeplugin/plugin_requests.h"

#include "aeplugin/active_footage.h"
#include "aeplugin/plugin_tasks.h"
#include "aeplugin/project_query.h"
#include "interchange/footage_payload.h"

namespace {

bool ServeFootage(Message& message) {
  FootageDescription footage;
  const int result = GetActiveFootage(footage);
  if (result != kFootageFound) {
    MakeErrorMessage(message, FootageRefusal(result));
  } else if (message.type() == MessageType::Underlay && footage.paths.size() < 2) {
    MakeErrorMessage(message, "active footage contains less than 2 frames");
  } else {
    FootagePayload payload(message.type(), footage.paths, static_cast<std::uint32_t>(footage.frame_rate),
                           footage.pixel_aspect, footage.start_frame);
    message.Create(message.type());
    xml::archive ar(message.Root(), false);
    SerializeFootagePayload(ar, payload);
  }
  return true;
}

// Reads the task's payload from the request and queues it; the reply is the empty message.
template <class Task, class Serialize>
void Queue(Message& message, Serialize&& serialize) {
  auto task = std::make_unique<Task>();
  {
    xml::archive ar(message.Root(), true);
    serialize(ar, task->payload);
  }
  GetPluginTaskQueue().Push(std::move(task));
  message.Clear();
}

bool ServeTransformations(Message& message) {
  if (!HasActiveAVLayer()) {
    MakeErrorMessage(message, "there is no active layer");
  } else {
    Queue<ApplyTransformationsTask>(message, SerializeTransformations);
  }
  return true;
}

bool ServeProject(Message& message) {
  if (!HasOpenProject()) {
    MakeErrorMessage(message, "there is no open project");
  } else {
    Queue<ImportProjectTask>(message, SerializeProjectPayload);
  }
  return true;
}

bool ServePossibleActions(Message& message) {
  PossibleActions flags;
  GetLocalPossibleActions(flags);
  message.Create(MessageType::PossibleActions);
  xml::archive ar(message.Root(), false);
  SerializePossibleActions(ar, flags);
  return true;
}

}  // namespace

bool ServePluginRequest(Message& message) {
  switch (message.type()) {
    case MessageType::Underlay:
    case MessageType::Overlay:
      return ServeFootage(message);
    case MessageType::Transformations:
      return ServeTransformations(message);
    case MessageType::Project:
      return ServeProject(message);
    case MessageType::PossibleActions:
      return ServePossibleActions(message);
    default:
      return false;
  }
}
