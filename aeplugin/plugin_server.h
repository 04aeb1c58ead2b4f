#pragma once
// The plug-in's server on "\\.\pipe\TWPlugin", owned by the plug-in's application object for
// the library's life. Only the first loaded copy of the plug-in serves; one that found another
// server never takes over.
#include <memory>

#include "interchange/tw_sleeper.h"

class PluginSleeper : public TW::Sleeper {
 public:
  // Takes the pipe and starts serving.
  PluginSleeper();
  ~PluginSleeper() override;

 protected:
  // A box with the exclamation icon over the host's window, shown on the pipe thread.
  void OnError(const char* text) override;
  bool Handle(Message& message) override;
};

class PluginApp {
 public:
  // Called once by the entry.
  void StartServer();
  // Called by the death hook, and at unload or exit: stops the server and closes its pipe.
  void StopServer();

 private:
  std::unique_ptr<PluginSleeper> server_;
};

PluginApp& GetPluginApp();
