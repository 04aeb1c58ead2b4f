#pragma once
// The application object and its message loop on the one UI thread, as MFC's CWinApp has them,
// and the few calls other threads may make.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/ui/command.h"
#include "platform/ui/export.h"
#include "platform/ui/message.h"
#include "platform/ui/task.h"
#include "platform/win32/blocking_wait.h"

namespace ui {

// The last command target of every frame's route, as MFC's CWinApp.
class TWUI_API Application : public CommandTarget {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // False ends the program before the loop starts.
  virtual bool InitInstance() { return true; }
  // The message loop, until WM_QUIT; answers ExitInstance's code.
  virtual int Run();
  // True: the message was handled and is not dispatched. The default offers it to the target
  // window's PreTranslateMessage, then to its ancestors'.
  virtual bool PreTranslateMessage(Message& message);
  // Called with 0, 1, ... while no message waits after one that counts; false stops until the
  // next such message. The default, at 0, sends WM_IDLEUPDATECMDUI to the main window and every
  // window inside it.
  virtual bool OnIdle(long count);
  virtual int ExitInstance() { return exit_code_; }
  // Anything that escapes program code called from the loop comes here; the loop goes on.
  virtual void OnUncaughtException(std::exception_ptr error);

  void set_exit_code(int code) { exit_code_ = code; }

 private:
  int exit_code_ = 0;
};

// The one application (null before one is constructed).
TWUI_API Application* GetApp();

// StartUi, InitInstance, Run, EndUi. Answers the exit code. main() installs the blocking-wait
// hook first. Qt ends only if this call started it.
TWUI_API int AppMain(int argc, char** argv, Application& app);

// Starts the layer on this thread, which becomes the UI thread: Qt, unless it runs already.
// True when this call started it; whoever did ends it. AppMain calls both; a program that works
// the layer without an application, as the tests do, calls them itself.
TWUI_API bool StartUi(int argc, char** argv);
// Ends what the program left on the UI thread, as at its end: its windows (the last made first),
// queued messages, timers, capture, focus, the keys' state, an open clipboard, the help window
// and the cursor it chose; with `end_qt`, Qt too. The layer is then as StartUi left it.
TWUI_API void EndUi(bool end_qt);

// Makes the UI thread's loop end with this code.
TWUI_API void PostQuitMessage(int code);

// Callable from any thread. A task or message for a window that is gone, or still queued when
// the loop ends, is destroyed unrun. False when the window does not exist now.
TWUI_API bool PostTask(window_id window, std::unique_ptr<Task> task);
TWUI_API bool PostTask(window_id window, std::function<void()> work);
TWUI_API bool PostCommand(window_id window, unsigned command);
TWUI_API bool PostClose(window_id window);
TWUI_API bool PostMessage(window_id window, unsigned message, WPARAM wParam, LPARAM lParam);
TWUI_API void InvalidateFromAnyThread(window_id window);
TWUI_API bool IsWindowEnabled(window_id window);
TWUI_API window_id MainWindowId();

// Whether a loop of the layer runs on the UI thread (Run, a modal loop or dialog, a pump): what
// is posted now, it dispatches.
TWUI_API bool InsideMessageLoop();

// UI thread only. Dispatches what is queued and due now, without idle processing.
TWUI_API void PumpPending();

enum class WaitResult { signalled, message, timeout };
// Waits until the object is signalled (consuming it as its wait would) or a message waits to be
// dispatched, at most `timeout_ms` (win32::infinite: no limit); dispatches nothing. A wait past
// the installed supervisor's limit is reported to it and answers timeout.
TWUI_API WaitResult WaitForEventOrMessage(win32::waitable& object, std::uint32_t timeout_ms);
// Dispatches messages until the object is signalled (consuming it as its wait would), then what
// is queued by then; true then, false when the loop was told to quit or the supervisor's
// limit passed.
TWUI_API bool PumpUntil(win32::waitable& object);
// Dispatches messages until the condition holds, looking at it before each one and at least
// every few milliseconds (it may change on another thread); true then, false when the loop was
// told to quit or the supervisor's limit passed.
TWUI_API bool PumpUntil(const std::function<bool()>& condition);

// The UI thread's blocking wait: until the object is signalled or the time-out passes, it serves
// worker threads' message boxes and runs nothing else of the program.
TWUI_API bool BlockingWait(win32::waitable& object, std::uint32_t timeout_ms);
// Installs BlockingWait as the calling (UI) thread's hook, before AppMain or the test harness
// starts. Inline: the hook belongs to each binary that waits, so main() installs it in its own.
inline void InstallBlockingWaitHook() { win32::set_blocking_wait_hook(BlockingWait); }

}  // namespace ui
