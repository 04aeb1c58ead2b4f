#pragma once
// Work that the application's pipe server hands to the user-interface thread.
#include "core/main_window.h"
#include "interchange/application_services.h"
#include "interchange/footage_payload.h"

class AfterEffectsCommands;

// Footage uploaded by the plug-in: an "Underlay" opens as a new composition, an "Overlay" loads
// as the overlay. It owns its file list.
class ImageSequenceReceipt : public TWMessage {
 public:
  ImageSequenceReceipt(ApplicationServices& application, MessageType type)
      : payload(type), application_(application) {}
  void Execute() override;

  FootagePayload payload;

 private:
  ApplicationServices& application_;
};

// The plug-in asks for the overlay's motion: runs "Export Transformations".
class TransformationsRequest : public TWMessage {
 public:
  explicit TransformationsRequest(AfterEffectsCommands& commands) : commands_(commands) {}
  void Execute() override;

 private:
  AfterEffectsCommands& commands_;
};

// The plug-in asks for the composition: runs "Export Project".
class ProjectRequest : public TWMessage {
 public:
  explicit ProjectRequest(AfterEffectsCommands& commands) : commands_(commands) {}
  void Execute() override;

 private:
  AfterEffectsCommands& commands_;
};
