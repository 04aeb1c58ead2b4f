#pragma once
// The application's server on "\\.\pipe\TWApp": it answers the plug-in's questions from the
// application's state, refuses uploads while the application is busy, and hands all real work
// to the user-interface thread as posted messages.
#include <atomic>
#include <memory>

#include "core/main_window.h"
#include "interchange/application_services.h"
#include "interchange/pipe_names.h"
#include "interchange/tw_sleeper.h"

class AfterEffectsCommands;

class Sleeper : public TW::Sleeper {
 public:
  // Starts serving at once. Until SetReady it answers as an empty, busy application.
  Sleeper(ApplicationServices& application, AfterEffectsCommands& commands);
  ~Sleeper() override;

  // The main window and the document exist (true) or are about to go (false).
  void SetReady(bool ready) { ready_ = ready; }

 protected:
  // A warning box, shown on the server thread.
  void OnError(const char* text) override;
  bool Handle(Message& message) override;

 private:
  bool HandleUpload(Message& message);
  bool RefuseUnderlay(Message& message);
  bool RefuseOverlay(Message& message);
  bool HandlePossibleActions(Message& message);
  bool HandleTransformationsRequest(Message& message);
  bool HandleProjectRequest(Message& message);
  // Hands the work to the user-interface thread and replies with the empty message, or with an
  // Error of the refusal when there is no main window to take it.
  bool Post(Message& message, TWMessage* work, const char* refusal);

  bool CanLoadUnderlay() const { return ready_ && application_.CanLoadUnderlay(); }
  bool CanLoadOverlay() const { return ready_ && application_.CanLoadOverlay(); }
  bool IsOverlayEmpty() const { return !ready_ || application_.IsOverlayEmpty(); }
  bool IsCompositionEmpty() const { return !ready_ || application_.IsCompositionEmpty(); }

  ApplicationServices& application_;
  AfterEffectsCommands& commands_;
  std::atomic<bool> ready_{false};
};

// The application's start of its server: none when another instance serves the pipe already,
// also when one took the pipe between the probe and the start.
std::unique_ptr<Sleeper> StartSleeper(ApplicationServices& application, AfterEffectsCommands& commands);
