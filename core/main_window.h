#pragma once
// Posting work from any thread to the main window, where the user-interface thread executes it.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

// A unit of work executed on the user-interface thread and then deleted there.
class TWMessage {
 public:
  virtual ~TWMessage() = default;
  virtual void Execute() = 0;
};

// The main window's queue of posted messages. Any thread posts; the user-interface thread
// drains it (the application when `wake` tells it to, tests by hand).
class MainWindowQueue {
 public:
  // `wake` runs on the posting thread after each post; it must not block.
  explicit MainWindowQueue(std::function<void()> wake = {});
  MainWindowQueue(const MainWindowQueue&) = delete;
  MainWindowQueue& operator=(const MainWindowQueue&) = delete;

  void Post(std::unique_ptr<TWMessage> message);
  // Executes, in posting order, the messages that were queued when the call began, deleting
  // each after its Execute; a message whose Execute throws is deleted too, the exception
  // passes and the later messages stay queued. Gives the number executed.
  std::size_t ExecutePending();
  std::size_t Pending() const;

 private:
  std::function<void()> wake_;
  mutable std::mutex lock_;
  std::deque<std::unique_ptr<TWMessage>> messages_;
};

// The window that PostToMainWindow posts to (null when there is none); read at every post.
void SetMainWindow(MainWindowQueue* window);

// Hands the message to the main window; false when there is none, and the message is deleted.
// Ownership passes in either case: the caller keeps no reference.
bool PostToMainWindow(TWMessage* message);
