#include "interchange/sleeper.h"

#include "core/message_box.h"
#include "interchange/possible_actions.h"
#include "interchange/sleeper_requests.h"

namespace {

const char* const kUnderlayRefusal = "Tarnwick is busy now, tracking or rendering is ongoing";
const char* const kOverlayRefusal = "Tarnwick is busy now, rendering is ongoing";
const char* const kCannotTakeRequests = "Tarnwick cannot take requests now";

}  // namespace

Sleeper::Sleeper(ApplicationServices& application, AfterEffectsCommands& commands)
    : TW::Sleeper(kApplicationPipe), application_(application), commands_(commands) {
  resume();
}

Sleeper::~Sleeper() { End(); }

void Sleeper::OnError(const char* text) { WarningBox(text); }

bool Sleeper::Handle(Message& message) {
  switch (message.type()) {
    case MessageType::Underlay:
    case MessageType::Overlay:
      return HandleUpload(message);
    case MessageType::Transformations:
      return HandleTransformationsRequest(message);
    case MessageType::Project:
      return HandleProjectRequest(message);
    case MessageType::PossibleActions:
      return HandlePossibleActions(message);
    case MessageType::Empty:
    case MessageType::Error:
      break;
  }
  return false;
}

bool Sleeper::HandleUpload(Message& message) {
  const bool underlay = message.type() == MessageType::Underlay;
  if (underlay ? RefuseUnderlay(message) : RefuseOverlay(message)) return true;
  auto receipt = std::make_unique<ImageSequenceReceipt>(application_, message.type());
  {
    // The node goes before the reply replaces the document it stands on.
    xml::archive ar(message.Root(), true);
    SerializeFootagePayload(ar, receipt->payload);
  }
  return Post(message, receipt.release(), underlay ? kUnderlayRefusal : kOverlayRefusal);
}

bool Sleeper::RefuseUnderlay(Message& message) {
  if (CanLoadUnderlay()) return false;
  MakeErrorMessage(message, kUnderlayRefusal);
  return true;
}

bool Sleeper::RefuseOverlay(Message& message) {
  if (CanLoadOverlay()) return false;
  MakeErrorMessage(message, kOverlayRefusal);
  return true;
}

bool Sleeper::HandlePossibleActions(Message& message) {
  PossibleActions flags;
  flags.Underlay = CanLoadUnderlay();
  flags.Overlay = CanLoadOverlay();
  flags.Transformations = !IsOverlayEmpty();
  flags.Project = !IsCompositionEmpty();
  message.Create(MessageType::PossibleActions);
  xml::archive ar(message.Root(), false);
  SerializePossibleActions(ar, flags);
  return true;
}

bool Sleeper::HandleTransformationsRequest(Message& message) {
  return Post(message, new TransformationsRequest(commands_), kCannotTakeRequests);
}

bool Sleeper::HandleProjectRequest(Message& message) {
  return Post(message, new ProjectRequest(commands_), kCannotTakeRequests);
}

bool Sleeper::Post(Message& message, TWMessage* work, const char* refusal) {
  if (PostToMainWindow(work)) {
    message.Clear();
  } else {
    MakeErrorMessage(message, refusal);
  }
  return true;
}

std::unique_ptr<Sleeper> StartSleeper(ApplicationServices& application, AfterEffectsCommands& commands) {
  if (PipeClient(kApplicationPipe).ServerExists()) return nullptr;
  try {
    return std::make_unique<Sleeper>(application, commands);
  } catch (const std::exception&) {
    return nullptr;  // another instance took the pipe after the probe: it serves
  }
}
