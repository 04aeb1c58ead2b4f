#pragma once
// Work for the host's main thread: the pipe thread queues it, the idle hook runs one task a
// call. Every change of the host's project goes this way.
#include <deque>
#include <memory>
#include <mutex>

#include "interchange/project_payload.h"
#include "interchange/transformations_payload.h"

class PluginTask {
 public:
  virtual ~PluginTask() = default;
  virtual void Run() = 0;
};

// Applies a Transformations request to the layer active when it runs.
class ApplyTransformationsTask : public PluginTask {
 public:
  void Run() override;
  TransformationsPayload payload;
};

// Imports a Project request, when a project is still open when it runs.
class ImportProjectTask : public PluginTask {
 public:
  void Run() override;
  ProjectPayload payload;
};

// First in, first out; tasks left at unload are destroyed without running.
class PluginTaskQueue {
 public:
  void Push(std::unique_ptr<PluginTask> task);
  // Null when empty.
  std::unique_ptr<PluginTask> Pop();

 private:
  std::mutex lock_;
  std::deque<std::unique_ptr<PluginTask>> tasks_;
};

PluginTaskQueue& GetPluginTaskQueue();

// Runs the oldest task, if any; it is deleted also when its run fails, and not retried. While
// an apply or an import runs it starts nothing: that run pumps the host's messages, and a task
// started from the idle hook inside it would interleave its undo groups with the run's. The
// task then waits for the next idle call.
void RunNextTask();

// Marks an apply or import run for the time it exists (runs nest: an import applies).
class HostRunScope {
 public:
  HostRunScope();
  ~HostRunScope();
  HostRunScope(const HostRunScope&) = delete;
  HostRunScope& operator=(const HostRunScope&) = delete;
};
