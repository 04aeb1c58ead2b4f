#include "aeplugin/app_requests.h"

#include "aeplugin/active_footage.h"
#include "aeplugin/app_window.h"
#include "core/exception.h"
#include "interchange/footage_payload.h"
#include "interchange/message_exchange.h"
#include "interchange/pipe_names.h"

namespace {

void Transact(Message& message, const std::string& pipe_name) {
  PipeClient client(pipe_name);
  SendRequest(client, message);
  if (!message.is_empty()) message.ThrowUnexpected();
}

}  // namespace

void UploadActiveFootage(MessageType type) {
  FootageDescription footage;
  const int result = GetActiveFootage(footage);
  if (result != kFootageFound) throw xtd::exception(FootageRefusal(result));
  FootagePayload payload(type, footage.paths, static_cast<std::uint32_t>(footage.frame_rate),
                         footage.pixel_aspect, footage.start_frame);
  Message message(type);
  {
    // The node must not outlive the document, which the reply replaces.
    xml::archive ar(message.Root(), false);
    SerializeFootagePayload(ar, payload);
  }
  Transact(message, kApplicationPipe);
  SwitchToApp();
}

void OnUploadUnderlay() { UploadActiveFootage(MessageType::Underlay); }
void OnUploadOverlay() { UploadActiveFootage(MessageType::Overlay); }

void SendRequestExpectingEmpty(MessageType type, const std::string& pipe_name) {
  Message message(type);
  Transact(message, pipe_name);
}

void RequestTransformations() { SendRequestExpectingEmpty(MessageType::Transformations, kApplicationPipe); }
void RequestProject() { SendRequestExpectingEmpty(MessageType::Project, kApplicationPipe); }
