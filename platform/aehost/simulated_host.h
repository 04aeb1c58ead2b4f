#pragma once
// A host for tests: loads a plug-in file as the real host does (the entry named in its PIPL,
// called once), serves every suite of the plug-in interface over a project model held in
// memory, and calls the plug-in's hooks when a test asks. Seams: suites taken away, the k-th
// call of an operation failing with a code, a scripted window suite, the thread of every call
// (an edit off the main thread fails) and the acquire/release balance after every hook.
//
// One host exists at a time: the suites are plain function tables and reach it as the current
// host. Suite calls from any thread are served under the host's lock.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/aehost/sim_model.h"
#include "platform/aehost/suites.h"
#include "platform/aehost/window_suite.h"

namespace aehost::sim {

// The code an edit made off the host's main thread fails with.
inline constexpr Err kErrWrongThread = 13;
// The code of a call on a handle the host does not know or that was disposed.
inline constexpr Err kErrBadHandle = 14;

struct Window {
  std::string title;
  bool enabled = true;
};

struct MenuCommand {
  std::string name;
  std::int32_t menu = 0;
  std::int32_t position = 0;
  bool enabled = true;
};

struct Box {
  WindowH owner = nullptr;
  std::string text;
  std::string caption;
  std::uint32_t style = 0;
  std::thread::id thread;
};

struct Control {
  std::string class_name;
  std::string text;
  bool enabled = true;
};

struct Dialog {
  std::int32_t resource_id = 0;
  std::string caption;
  WindowH owner = nullptr;
  DialogHandler handler;
  std::map<std::int32_t, Control> controls;
  std::string font;
  bool modal = false;
  bool visible = false;
  bool centered = false;
  bool ended = false;
  std::int32_t result = 0;
  std::int32_t progress_low = 0, progress_high = 0, progress_pos = 0;
};

// What a test does with a modal dialog while it is shown.
class DialogDriver {
 public:
  explicit DialogDriver(Dialog& dialog) : dialog_(dialog) {}
  // Replaces the edit's text as typing does, with its change notification.
  void Type(std::int32_t control, const std::string& text);
  void Click(std::int32_t control);
  bool Enabled(std::int32_t control) const;
  std::string Text(std::int32_t control) const;
  const Dialog& dialog() const { return dialog_; }

 private:
  Dialog& dialog_;
};

struct ImportOptions {
  bool set = false;
  ItemH item = nullptr;
};

struct Flavor {
  std::string name;
  std::vector<FileKind> kinds;
  std::vector<FileExtension> extensions;
  std::int32_t flags = 0;
  ImportCallbacks callbacks;
};

struct Plugin {
  void* library = nullptr;
  std::string entry_name;
  PluginId id = 0;
  CommandHook command_hook = nullptr;
  void* command_refcon = nullptr;
  std::int32_t command_priority = 0;
  CommandId hooked_command = -1;
  UpdateMenuHook update_menu_hook = nullptr;
  IdleHook idle_hook = nullptr;
  DeathHook death_hook = nullptr;
  bool dead = false;  // its death hook has run
};

class SimulatedHost {
 public:
  SimulatedHost();
  ~SimulatedHost();  // unloads every plug-in
  SimulatedHost(const SimulatedHost&) = delete;
  SimulatedHost& operator=(const SimulatedHost&) = delete;

  static SimulatedHost& current();

  // Loads the file, reads its entry's name from the PIPL and calls the entry once; the
  // entry's result. Throws std::runtime_error when the file cannot be loaded as a plug-in.
  Err Load(const std::string& path);
  // Runs the death hook unless it has run, then unloads the library.
  void Unload(std::size_t plugin);
  // Calls an entry linked into the test itself, as Load calls a loaded file's.
  Err Attach(EntryFunction entry, const std::string& name);
  const std::vector<std::unique_ptr<Plugin>>& plugins() const { return plugins_; }

  // ---- hooks, as the host calls them (on the calling thread, which is the main thread) ---
  // Every command hook before the host; false when no hook claimed the command.
  bool RunCommand(CommandId command, Err* result = nullptr);
  Err UpdateMenus(std::size_t plugin = 0);
  Err Idle(std::size_t plugin = 0);
  Err Death(std::size_t plugin = 0);
  // The flavor's verify and import callbacks, with fresh import options.
  Err ImportFile(const std::string& path, ImportOptions& options, std::size_t flavor = 0);

  // ---- the project ------------------------------------------------------------------------
  Item* NewProject();  // the root folder of a new project
  void CloseProjects();
  Item* AddFolder(Item* parent, const std::string& name);
  Item* AddFootage(Item* folder, const std::string& name, std::vector<std::string> files, double native_fps = 0,
                   Ratio pixel_aspect = {1, 1}, std::int32_t width = 0, std::int32_t height = 0);
  Item* AddComp(Item* folder, const std::string& name, std::int32_t width, std::int32_t height, Ratio frame_rate,
                Time duration);
  Layer* AddLayer(Item* comp, Item* source, std::int32_t object_type = kLayerAV);
  void SetActiveItem(Item* item) { active_item_ = item; }
  void SetActiveLayer(Layer* layer) { active_layer_ = layer; }
  void InstallEffect(const std::string& name);
  const std::vector<Project>& projects() const { return projects_; }
  const std::deque<std::unique_ptr<Item>>& items() const { return items_; }

  // ---- what the plug-in did ---------------------------------------------------------------
  std::map<CommandId, MenuCommand> menu;
  std::vector<Flavor> flavors;
  std::vector<std::pair<PluginId, std::string>> reports;  // ReportInfo
  std::vector<UndoEntry> undo_history;
  std::vector<std::string> open_groups;
  std::vector<int> open_entries;  // undo_history indexes of the open groups, innermost last
  // Every suite call by operation name, in order; tests clear it as they like.
  std::vector<std::string> call_log;
  // Operations called off the main thread, and the edits among them that were refused.
  std::set<std::string> calls_off_main;
  std::vector<std::string> edits_refused;
  // "<hook>: <suite> <version>" for each suite still held on the main thread after a hook.
  std::vector<std::string> unbalanced;

  // ---- seams ------------------------------------------------------------------------------
  void RemoveSuite(const std::string& name, std::int32_t version) { missing_.insert({name, version}); }
  // The k-th call of `operation` from now (1 the next) returns `code`.
  void FailCall(const std::string& operation, int k, Err code);
  void ClearFailures() { failures_.clear(); }

  // The window suite's script.
  Window* main_window = nullptr;  // null: the host reports no main window
  std::vector<Window*> desktop;   // top-level windows, topmost first
  Window* AddWindow(const std::string& title);
  std::vector<Box> boxes;
  std::deque<std::int32_t> box_answers;  // kAnswerOk once they run out
  std::deque<std::function<void(DialogDriver&)>> dialog_drivers;  // one per modal dialog
  std::deque<std::optional<std::string>> file_dialog_answers;      // nullopt: cancelled
  std::vector<std::int32_t> modal_results;
  int pumps = 0;
  int cancel_after_pumps = 0;          // > 0: the k-th pump presses Cancel of modeless dialogs
  std::function<void()> during_pump;  // runs inside every pump, as a hook would
  std::function<void()> during_new_footage;  // runs inside NewFootage, after the files are taken
  // A frame file's width and height, read from the file as a host does; false when it cannot
  // tell. Footage added to the project takes its first file's size, 0 × 0 without this.
  std::function<bool(const std::string& file, std::int32_t& width, std::int32_t& height)> footage_size;
  std::vector<std::unique_ptr<Dialog>> dialogs;  // every dialog made, also those destroyed
  std::vector<WindowH> brought_to_top;

  // ---- for the suite tables ---------------------------------------------------------------
  // Enters a suite call: takes the lock, logs it, applies the injected failures and the
  // thread rule. A non-zero `refused` ends the call with that code.
  class Call {
   public:
    Call(const char* operation, bool edit);
    Err refused = kNoError;
    SimulatedHost& host;

   private:
    std::unique_lock<std::recursive_mutex> lock_;
  };

  Err Acquire(const char* name, std::int32_t version, const void** suite);
  Err Release(const char* name, std::int32_t version);
  Plugin* FindPlugin(PluginId id);
  // Records in `unbalanced` each suite still held on the main thread, as after every hook, and
  // forgets them; for plug-in code a test calls directly.
  void CheckBalance(const char* hook);
  Item* NewItem(std::int32_t type, const std::string& name, Item* folder);
  void RecordEdit(const std::string& what);
  std::recursive_mutex& lock() { return lock_; }
  std::thread::id main_thread() const { return main_thread_; }

  Item* active_item_ = nullptr;
  Layer* active_layer_ = nullptr;
  std::vector<std::pair<InstalledEffectKey, std::string>> installed_effects;
  std::deque<std::unique_ptr<Footage>> new_footage;
  std::deque<std::unique_ptr<StreamHandle>> streams;
  struct EffectHandle {
    Effect* effect = nullptr;
    bool disposed = false;
  };
  std::deque<std::unique_ptr<EffectHandle>> effect_handles;
  std::deque<std::unique_ptr<Addition>> additions;
  CommandId next_command = 1000;
  std::vector<Plugin*> hooks_for(CommandId command);

 private:
  template <class Hook>
  Err RunHook(const char* name, Hook&& hook);
  Err Start(std::unique_ptr<Plugin> plugin, EntryFunction entry, const std::string& path);

  std::recursive_mutex lock_;
  std::thread::id main_thread_;
  std::vector<std::unique_ptr<Plugin>> plugins_;
  std::vector<Project> projects_;
  std::deque<std::unique_ptr<Item>> items_;
  std::deque<std::unique_ptr<Window>> windows_;
  std::set<std::pair<std::string, std::int32_t>> missing_;
  std::map<std::string, std::vector<std::pair<int, Err>>> failures_;  // calls left, code
  std::map<std::thread::id, std::map<std::string, int>> held_;
  int hook_depth_ = 0;
};

// The suite tables the host serves, by name and version (null for one it does not know).
const void* find_suite(const std::string& name, std::int32_t version);

template <class H>
H to_handle(void* object) {
  return reinterpret_cast<H>(object);
}
template <class T, class H>
T* from_handle(H handle) {
  return reinterpret_cast<T*>(handle);
}

}  // namespace aehost::sim
