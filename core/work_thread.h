#pragma once
// The queue worker: a thread that sleeps until work is queued, takes one item at a time from
// its queue under its lock, hands it to Process and signals `idle` whenever it runs out of work.
#include <atomic>
#include <deque>
#include <mutex>
#include <utility>

#include "core/thread.h"
#include "platform/win32/blocking_wait.h"
#include "platform/win32/critical_section.h"
#include "platform/win32/event.h"

// The lock of a resource that a derived class guards.
class CThreadSafeResource {
 public:
  win32::critical_section& lock() const { return lock_; }

 private:
  mutable win32::critical_section lock_;
};

class CWorkThreadBase : public mswin::thread, public CThreadSafeResource {
 public:
  // The worker is idle: waiting for work, or ended.
  bool IsIdle() { return idle.wait(0); }
  // Waits without time-out until the worker is idle. On the user-interface thread the wait
  // serves the workers' boxes meanwhile: a worker that raises one is idle only once it is
  // answered.
  void WaitIdle() { (void)win32::blocking_wait(idle, win32::infinite); }
  // Asks the running item to give way (long Process implementations poll `stop`).
  void Abandon();

  // Ends the worker once every queued item is processed, and joins it. The most-derived
  // class calls it (in its destructor at the latest), while the object Process runs on is
  // still whole. True when no failure was ever reported.
  bool Shutdown();

  // The request to abandon the current item; cleared each time an item is handed out.
  std::atomic<bool> stop{false};

 protected:
  CWorkThreadBase() : mswin::thread(true) { restart = true; }
  // Shutdown must have ended the thread: a base destructor cannot stop a Process that may
  // still be running on the derived object.
  ~CWorkThreadBase();

  // Wakes the worker for newly queued work; called with the lock held.
  void Wake();

  std::atomic<bool> quit{false};
  win32::event work{false, false};
  win32::event idle{true, true};
};

// A double-ended queue of items taken from the front, the queue of most workers.
template <class Item>
class WorkQueue {
 public:
  bool empty() const { return items_.empty(); }
  void take(Item& current) {
    current = std::move(items_.front());
    items_.pop_front();
  }
  std::deque<Item>& items() { return items_; }

 private:
  std::deque<Item> items_;
};

// A queue type offers empty() ("nothing pending") and take(current) (move the next pending
// item into `current` and remove it), both called under the worker's lock.
template <class Item, class Queue = WorkQueue<Item>>
class CWorkThread : public CWorkThreadBase {
 public:
  // Runs `change` on the queue under the lock; when it returns true (work was added) the
  // worker is woken. `change` may also call Abandon when the running item must give way.
  template <class Change>
  void Feed(Change&& change) {
    std::lock_guard guard(lock());
    if (change(queue)) Wake();
  }

  // Empties the queue and abandons the running item, under the lock at once.
  template <class Clear>
  void StopAll(Clear&& clear) {
    std::lock_guard guard(lock());
    stop = true;
    clear(queue);
  }
  // StopAll, then waits until the worker is idle.
  template <class Clear>
  void CancelAll(Clear&& clear) {
    StopAll(std::forward<Clear>(clear));
    WaitIdle();
  }

 protected:
  // Destroyed as the derived worker, which shuts itself down first.
  ~CWorkThread() = default;

  void Run() override { RunQueue(); }
  // For every worker, a warning box on the worker's own thread.
  void OnError(const char* text) override;
  virtual void Process(Item& item) = 0;

  // The worker loop; workers that override Run set their priority and then call it.
  void RunQueue() {
    while (Pop()) Process(current);
    idle.set();
  }

  // Takes the next item into `current`, waiting as long as needed; false once the worker is
  // told to quit and nothing is pending, so that every item queued before that is processed.
  bool Pop() {
    for (;;) {
      {
        std::lock_guard guard(lock());
        if (!queue.empty()) {
          queue.take(current);
          stop = false;
          made_progress();
          return true;
        }
        if (quit) return false;
        // Signalled under the lock, so that a producer queueing now resets it after us: a
        // signalled idle event always means nothing pending and nothing being processed.
        if (!work.wait(0)) {
          idle.set();
        } else {
          continue;
        }
      }
      (void)work.wait(win32::infinite);
      idle.reset();
    }
  }

  Queue queue;
  Item current{};
};

void ShowWorkerError(const char* text);

template <class Item, class Queue>
void CWorkThread<Item, Queue>::OnError(const char* text) {
  ShowWorkerError(text);
}
