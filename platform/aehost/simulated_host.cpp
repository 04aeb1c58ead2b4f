#include "platform/aehost/simulated_host.h"

#include <dlfcn.h>

#include <algorithm>
#include <stdexcept>

#include "platform/aehost/pipl_reader.h"

namespace aehost::sim {
namespace {

SimulatedHost* g_host = nullptr;

// Edits the basic suite makes on behalf of no plug-in are none: it only hands out tables.
Err basic_acquire(const char* name, std::int32_t version, const void** suite) {
  return SimulatedHost::current().Acquire(name, version, suite);
}
Err basic_release(const char* name, std::int32_t version) { return SimulatedHost::current().Release(name, version); }

const BasicSuite kBasicSuite{basic_acquire, basic_release};

}  // namespace

void DialogDriver::Type(std::int32_t control, const std::string& text) {
  dialog_.controls[control].text = text;
  if (dialog_.handler.on_command)
    dialog_.handler.on_command(dialog_.handler.context, to_handle<DialogH>(&dialog_), control, kEditChanged);
}

void DialogDriver::Click(std::int32_t control) {
  if (!Enabled(control)) return;  // a disabled button takes no click
  if (dialog_.handler.on_command)
    dialog_.handler.on_command(dialog_.handler.context, to_handle<DialogH>(&dialog_), control, kButtonClicked);
  if (control == kIdCancel && !dialog_.ended) {
    dialog_.ended = true;
    dialog_.result = kIdCancel;
  }
}

bool DialogDriver::Enabled(std::int32_t control) const {
  const auto found = dialog_.controls.find(control);
  return found == dialog_.controls.end() || found->second.enabled;
}

std::string DialogDriver::Text(std::int32_t control) const {
  const auto found = dialog_.controls.find(control);
  return found == dialog_.controls.end() ? std::string() : found->second.text;
}

SimulatedHost::SimulatedHost() : main_thread_(std::this_thread::get_id()) {
  if (g_host != nullptr) throw std::logic_error("one simulated host at a time");
  g_host = this;
  main_window = AddWindow("Adobe After Effects");
}

SimulatedHost::~SimulatedHost() {
  while (!plugins_.empty()) Unload(plugins_.size() - 1);
  g_host = nullptr;
}

SimulatedHost& SimulatedHost::current() {
  if (g_host == nullptr) throw std::logic_error("no simulated host");
  return *g_host;
}

Err SimulatedHost::Load(const std::string& path) {
  auto plugin = std::make_unique<Plugin>();
  plugin->entry_name = pipl_entry_name(read_pipl_section(path).bytes);
  plugin->library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (plugin->library == nullptr) throw std::runtime_error(std::string("dlopen: ") + dlerror());
  auto entry = reinterpret_cast<EntryFunction>(dlsym(plugin->library, plugin->entry_name.c_str()));
  if (entry == nullptr) {
    dlclose(plugin->library);
    throw std::runtime_error("the plug-in does not export " + plugin->entry_name);
  }
  return Start(std::move(plugin), entry, path);
}

Err SimulatedHost::Attach(EntryFunction entry, const std::string& name) {
  auto plugin = std::make_unique<Plugin>();
  plugin->entry_name = name;
  return Start(std::move(plugin), entry, name);
}

Err SimulatedHost::Start(std::unique_ptr<Plugin> plugin, EntryFunction entry, const std::string& path) {
  plugin->id = static_cast<PluginId>(plugins_.size() + 1);
  const PluginId id = plugin->id;
  plugins_.push_back(std::move(plugin));
  return RunHook("entry", [&] { return entry(&kBasicSuite, 13, 2, path.c_str(), nullptr, id); });
}

void SimulatedHost::Unload(std::size_t index) {
  Plugin& plugin = *plugins_.at(index);
  // As the host does on quitting: the death hook comes before the library goes.
  if (plugin.death_hook != nullptr && !plugin.dead) Death(index);
  if (plugin.library != nullptr) dlclose(plugin.library);
  plugins_.erase(plugins_.begin() + static_cast<std::ptrdiff_t>(index));
}

// A hook the plug-in's own pump calls runs inside another: the suites the outer one holds are
// not the inner one's to give back, so the balance is taken when the outermost returns.
template <class Hook>
Err SimulatedHost::RunHook(const char* name, Hook&& hook) {
  ++hook_depth_;
  const Err result = hook();
  if (--hook_depth_ == 0) CheckBalance(name);
  return result;
}

void SimulatedHost::CheckBalance(const char* hook) {
  std::lock_guard guard(lock_);
  for (const auto& [suite, count] : held_[main_thread_])
    if (count != 0) unbalanced.push_back(std::string(hook) + ": " + suite + " " + std::to_string(count));
  held_[main_thread_].clear();
}

std::vector<Plugin*> SimulatedHost::hooks_for(CommandId command) {
  std::vector<Plugin*> found;
  for (auto& plugin : plugins_)
    if (plugin->command_hook != nullptr &&
        (plugin->hooked_command == kAllCommands || plugin->hooked_command == command))
      found.push_back(plugin.get());
  return found;
}

bool SimulatedHost::RunCommand(CommandId command, Err* result) {
  bool handled = false;
  for (Plugin* plugin : hooks_for(command)) {
    const bool before = handled;
    const Err err = RunHook("command hook", [&] {
      return plugin->command_hook(nullptr, plugin->command_refcon, command, plugin->command_priority, before, &handled);
    });
    if (result != nullptr) *result = err;
  }
  return handled;
}

Err SimulatedHost::UpdateMenus(std::size_t plugin) {
  Plugin& p = *plugins_.at(plugin);
  return RunHook("update menu hook", [&] { return p.update_menu_hook(nullptr, nullptr, 0); });
}

Err SimulatedHost::Idle(std::size_t plugin) {
  Plugin& p = *plugins_.at(plugin);
  std::int32_t sleep = 100;
  return RunHook("idle hook", [&] { return p.idle_hook(nullptr, nullptr, &sleep); });
}

Err SimulatedHost::Death(std::size_t plugin) {
  Plugin& p = *plugins_.at(plugin);
  p.dead = true;
  return RunHook("death hook", [&] { return p.death_hook(nullptr, nullptr); });
}

Err SimulatedHost::ImportFile(const std::string& path, ImportOptions& options, std::size_t flavor) {
  const ImportCallbacks callbacks = flavors.at(flavor).callbacks;
  bool importable = false;
  const Err verified =
      RunHook("verify callback", [&] { return callbacks.verify_file(path.c_str(), &importable, callbacks.refcon); });
  if (verified != kNoError || !importable) return verified;
  bool cancelled = false;
  return RunHook("import callback", [&] {
    return callbacks.import_file(path.c_str(), to_handle<ImportOptionsH>(&options), &cancelled, callbacks.refcon);
  });
}

Item* SimulatedHost::NewItem(std::int32_t type, const std::string& name, Item* folder) {
  auto item = std::make_unique<Item>();
  item->type = type;
  item->name = name;
  item->folder = folder;
  items_.push_back(std::move(item));
  return items_.back().get();
}

Item* SimulatedHost::NewProject() {
  std::lock_guard guard(lock_);
  Item* root = NewItem(kItemFolder, "root", nullptr);
  projects_.push_back({root});
  return root;
}

void SimulatedHost::CloseProjects() {
  std::lock_guard guard(lock_);
  projects_.clear();
  active_item_ = nullptr;
  active_layer_ = nullptr;
}

Item* SimulatedHost::AddFolder(Item* parent, const std::string& name) {
  std::lock_guard guard(lock_);
  return NewItem(kItemFolder, name, parent);
}

Item* SimulatedHost::AddFootage(Item* folder, const std::string& name, std::vector<std::string> files,
                                double native_fps, Ratio pixel_aspect, std::int32_t width, std::int32_t height) {
  std::lock_guard guard(lock_);
  Item* item = NewItem(kItemFootage, name, folder);
  item->footage.files = std::move(files);
  item->footage.interpretation.native_fps = native_fps;
  item->footage.interpretation.pixel_aspect = pixel_aspect;
  item->width = width;
  item->height = height;
  return item;
}

Item* SimulatedHost::AddComp(Item* folder, const std::string& name, std::int32_t width, std::int32_t height,
                             Ratio frame_rate, Time duration) {
  std::lock_guard guard(lock_);
  Item* item = NewItem(kItemComp, name, folder);
  item->width = width;
  item->height = height;
  item->frame_rate = frame_rate;
  item->duration = duration;
  return item;
}

Layer* SimulatedHost::AddLayer(Item* comp, Item* source, std::int32_t object_type) {
  std::lock_guard guard(lock_);
  auto layer = std::make_unique<Layer>();
  layer->object_type = object_type;
  layer->source = source;
  layer->comp = comp;
  layer->duration = comp->duration;
  comp->layers.push_back(std::move(layer));
  return comp->layers.back().get();
}

void SimulatedHost::InstallEffect(const std::string& name) {
  std::lock_guard guard(lock_);
  installed_effects.emplace_back(static_cast<InstalledEffectKey>(installed_effects.size() + 1), name);
}

Window* SimulatedHost::AddWindow(const std::string& title) {
  std::lock_guard guard(lock_);
  windows_.push_back(std::make_unique<Window>(Window{title, true}));
  return windows_.back().get();
}

void SimulatedHost::FailCall(const std::string& operation, int k, Err code) {
  std::lock_guard guard(lock_);
  failures_[operation].emplace_back(k, code);
}

SimulatedHost::Call::Call(const char* operation, bool edit) : host(current()), lock_(host.lock_) {
  host.call_log.emplace_back(operation);
  const bool off_main = std::this_thread::get_id() != host.main_thread_;
  if (off_main) host.calls_off_main.insert(operation);
  if (off_main && edit) {
    host.edits_refused.emplace_back(operation);
    refused = kErrWrongThread;
    return;
  }
  auto found = host.failures_.find(operation);
  if (found == host.failures_.end()) return;
  for (auto& [left, code] : found->second)
    if (left > 0 && --left == 0) refused = code;
}

Err SimulatedHost::Acquire(const char* name, std::int32_t version, const void** suite) {
  std::lock_guard guard(lock_);
  call_log.push_back(std::string("AcquireSuite ") + name + " " + std::to_string(version));
  *suite = nullptr;
  if (missing_.count({name, version}) != 0) return kGenericError;
  *suite = find_suite(name, version);
  if (*suite == nullptr) return kGenericError;
  ++held_[std::this_thread::get_id()][std::string(name) + " " + std::to_string(version)];
  return kNoError;
}

Err SimulatedHost::Release(const char* name, std::int32_t version) {
  std::lock_guard guard(lock_);
  --held_[std::this_thread::get_id()][std::string(name) + " " + std::to_string(version)];
  return kNoError;
}

Plugin* SimulatedHost::FindPlugin(PluginId id) {
  for (auto& plugin : plugins_)
    if (plugin->id == id) return plugin.get();
  return nullptr;
}

void SimulatedHost::RecordEdit(const std::string& what) {
  if (open_entries.empty()) {
    undo_history.push_back({what, -1, {what}});
    return;
  }
  undo_history[static_cast<std::size_t>(open_entries.back())].edits.push_back(what);
}

}  // namespace aehost::sim
