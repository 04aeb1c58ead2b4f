#pragma once
// What the pipe server and the After Effects commands use of the application. The application
// implements it; tests use a fake.
#include <cstdint>
#include <string>
#include <vector>

#include "model/types/pixel_aspect_ratio.h"

class Message;

class ApplicationServices {
 public:
  // Asked on the pipe server's thread while the user-interface thread works: answered from
  // state the application publishes atomically.
  virtual bool CanLoadUnderlay() const = 0;  // no tracking runs and the main window is enabled
  virtual bool CanLoadOverlay() const = 0;   // the composition has frames, the main window is enabled
  virtual bool IsOverlayEmpty() const = 0;   // the overlay spans no frames
  virtual bool IsCompositionEmpty() const = 0;

  // The rest runs on the user-interface thread.
  // Opens the files as a new composition; checks again that it can, and otherwise does nothing.
  virtual void NewProjectFromReceipt(const std::vector<std::string>& files, std::uint32_t frame_rate,
                                     PixelAspectRatio pixel_aspect, std::int32_t start_frame) = 0;
  // Loads the files as the overlay; checks again that it can, and otherwise does nothing.
  virtual void ImportOverlayFiles(const std::vector<std::string>& files) = 0;
  // Make the message a "Transformations" (a "Project") message with the document's payload.
  virtual void BuildTransformationsMessage(Message& message) = 0;
  virtual void BuildProjectMessage(Message& message) = 0;

  // The operation stack that the top-level error report names the innermost entry of.
  virtual void PushOperation(const std::string& name) = 0;
  virtual void PopOperation() = 0;

  // Top-level windows by their exact title.
  virtual bool HasTopLevelWindow(const std::string& title) const = 0;
  // Makes the window the foreground window; false, with the reason in the last error, when the
  // system refuses.
  virtual bool BringToFront(const std::string& title) = 0;

 protected:
  ~ApplicationServices() = default;
};

// The state of a menu item or tool-bar button, set by a command's state handler.
class CommandState {
 public:
  virtual void Enable(bool enabled) = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual bool IsMenuItem() const = 0;

 protected:
  ~CommandState() = default;
};
