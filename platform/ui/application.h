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

// Starts Qt on this thread (the UI thread), InitInstance, Run. Answers the exit code. main()
// installs the blocking-wait hook first. Under the test harness Qt stays for the next test.
TWUI_API int AppMain(int argc, char** argv, Application& app);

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

// UI thread only. Dispatches what is queued and due now, without idle processing.
TWUI_API void PumpPending();

enum class WaitResult { signalled, message, timeout };
// Waits until the object is signalled (consuming it as its wait would) or a message waits to be
// dispatched, at most `timeout_ms` (win32::infinite: no limit); dispatches nothing. In test mode
// a wait past the harness's deadline fails the test and answers timeout.
TWUI_API WaitResult WaitForEventOrMessage(win32::waitable& object, std::uint32_t timeout_ms);
// Dispatches messages until the object is signalled (consuming it as its wait would), then what
// is queued by then; true then, false when the loop was told to quit or, in test mode, its
// deadline passed.
TWUI_API bool PumpUntil(win32::waitable& object);

// The UI thread's blocking wait: until the object is signalled or the time-out passes, it serves
// worker threads' message boxes and runs nothing else of the program.
TWUI_API bool BlockingWait(win32::waitable& object, std::uint32_t timeout_ms);
// Installs BlockingWait as the calling (UI) thread's hook, before AppMain or the test harness
// starts. Inline: the hook belongs to each binary that waits, so main() installs it in its own.
inline void InstallBlockingWaitHook() { win32::set_blocking_wait_hook(BlockingWait); }

}  // namespace ui
