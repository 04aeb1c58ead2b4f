#pragma once
// Requests to the application's pipe: uploading the active footage, and asking the application
// to send its transformations or its project back to the plug-in's pipe.
#include <string>

#include "interchange/message.h"

// Sends the active footage as an Underlay or Overlay message, then switches to the
// application. Without active footage nothing is sent: the refusal the server would give.
void UploadActiveFootage(MessageType type);
void OnUploadUnderlay();
void OnUploadOverlay();

// A request without payload whose reply must be Empty.
void SendRequestExpectingEmpty(MessageType type, const std::string& pipe_name);
void RequestTransformations();
void RequestProject();
