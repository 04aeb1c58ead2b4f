#include "aeplugin/plugin_tasks.h"

#include "aeplugin/layer_apply.h"
#include "aeplugin/project_query.h"

namespace {

// Runs happen on the host's main thread only, as the idle hook does.
int g_runs = 0;

}  // namespace

HostRunScope::HostRunScope() { ++g_runs; }
HostRunScope::~HostRunScope() { --g_runs; }

void ApplyTransformationsTask::Run() { ApplyTransformationsToLayer(payload, nullptr); }

void ImportProjectTask::Run() {
  if (HasOpenProject()) ImportProject(payload);
}

void PluginTaskQueue::Push(std::unique_ptr<PluginTask> task) {
  std::lock_guard guard(lock_);
  tasks_.push_back(std::move(task));
}

std::unique_ptr<PluginTask> PluginTaskQueue::Pop() {
  std::lock_guard guard(lock_);
  if (tasks_.empty()) return nullptr;
  std::unique_ptr<PluginTask> task = std::move(tasks_.front());
  tasks_.pop_front();
  return task;
}

PluginTaskQueue& GetPluginTaskQueue() {
  static PluginTaskQueue queue;
  return queue;
}

void RunNextTask() {
  if (g_runs > 0) return;
  if (const std::unique_ptr<PluginTask> task = GetPluginTaskQueue().Pop()) task->Run();
}
