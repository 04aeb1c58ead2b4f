#pragma once
// The one loop by which a document shell waits on the user-interface thread while it serves the
// work posted to the main window: the application's shell and the tests' shell differ only in
// how they serve and how they block.
#include <functional>

#include "platform/win32/event.h"

class PostedWork {
 public:
  enum class Woken { by_event, by_post, never };

  virtual ~PostedWork() = default;
  // Runs everything posted so far, and what that posts in turn.
  virtual void ServeAll() = 0;
  // Blocks until `wake` is signalled (by_event) or more work is posted (by_post); `never` when
  // no more can come.
  virtual Woken Block(win32::event& wake) = 0;
};

// Serves `work` until `done` holds. The work that makes `done` hold is posted before `wake` is
// signalled, so what was queued when `wake` woke the loop is still served before `done` is
// asked for the last time. False when `done` can no longer come to hold.
bool ServePostsUntil(PostedWork& work, win32::event& wake, const std::function<bool()>& done);
