#include "platform/win32/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/win32/internal/regedit_text.h"
#include "platform/win32/replace_file.h"

namespace win32 {

struct reg_key_record {
  const char* hive = nullptr;  // the root's name, which is also the name of its file
  std::vector<std::string> path;
  bool predefined = false;
};

namespace {

reg_key_record classes_root_record{"HKEY_CLASSES_ROOT", {}, true};
reg_key_record current_user_record{"HKEY_CURRENT_USER", {}, true};
reg_key_record local_machine_record{"HKEY_LOCAL_MACHINE", {}, true};

std::string registry_folder() {
  if (const char* folder = std::getenv("TW_REGISTRY_DIR"); folder && *folder) return folder;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) return std::string(config) + "/Ombrecht";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.config/Ombrecht";
}

int make_folders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (slash == std::string::npos) return 0;
  }
}

std::string hive_file(const reg_key_record& key) { return registry_folder() + "/" + key.hive + ".reg"; }

// The hive as its file holds it; a missing file is an empty hive.
reg_status load_hive(const reg_key_record& key, reg_node& root) {
  std::string text;
  const int error = read_whole_file(hive_file(key), text);
  if (error == ENOENT) {
    root = reg_node{};
    return reg_success;
  }
  if (error != 0) return error;
  auto parsed = parse_regedit4(text, key.hive);
  if (!parsed) return reg_corrupt_hive;
  root = std::move(*parsed);
  return reg_success;
}

reg_node* find_key(reg_node& root, const std::vector<std::string>& path) {
  reg_node* key = &root;
  for (const std::string& name : path) {
    key = key->find_subkey(name);
    if (key == nullptr) return nullptr;
  }
  return key;
}

// Holds the hive's advisory lock for one read-change-write.
class hive_lock {
 public:
  explicit hive_lock(const reg_key_record& key) {
    const std::string folder = registry_folder();
    error_ = make_folders(folder);
    if (error_ != 0) return;
    fd_ = ::open((folder + "/" + key.hive + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      error_ = errno;
      return;
    }
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        error_ = errno;
        return;
      }
    }
  }
  ~hive_lock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  hive_lock(const hive_lock&) = delete;
  hive_lock& operator=(const hive_lock&) = delete;
  int error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
};

using key_reader = std::function<reg_status(reg_node& key)>;
// Changes one key; sets `changed` when the hive must be written.
using key_changer = std::function<reg_status(reg_node& key, bool& changed)>;

reg_status read_key(reg_key key, const key_reader& read) {
  if (key == nullptr) return reg_invalid_parameter;
  reg_node root;
  if (const reg_status status = load_hive(*key, root); status != reg_success) return status;
  reg_node* node = find_key(root, key->path);
  return node ? read(*node) : reg_not_found;
}

reg_status change_key(reg_key key, const key_changer& change) {
  if (key == nullptr) return reg_invalid_parameter;
  hive_lock lock(*key);
  if (lock.error() != 0) return lock.error();
  reg_node root;
  if (const reg_status status = load_hive(*key, root); status != reg_success) return status;
  reg_node* node = find_key(root, key->path);
  if (node == nullptr) return reg_not_found;
  bool changed = false;
  if (const reg_status status = change(*node, changed); status != reg_success || !changed) return status;
  return replace_file(hive_file(*key), format_regedit4(root, key->hive));
}

// Names are kept one to a line of the hive file: line breaks and zero bytes cannot be stored.
bool storable_name(const std::string& name) { return name.find_first_of(std::string("\r\n\0", 3)) == std::string::npos; }

reg_key new_record(reg_key parent, std::vector<std::string> path) {
  return new reg_key_record{parent->hive, std::move(path), false};
}

std::vector<std::string> joined(const reg_key_record& parent, const std::vector<std::string>& names) {
  std::vector<std::string> path = parent.path;
  path.insert(path.end(), names.begin(), names.end());
  return path;
}

template <class Item>
reg_status enumerate(const std::vector<Item>& items, std::uint32_t index, std::string* name,
                     const std::function<const std::string&(const Item&)>& name_of) {
  if (index >= items.size()) return reg_no_more_items;
  *name = name_of(items[index]);
  return reg_success;
}

}  // namespace

reg_key classes_root() { return &classes_root_record; }
reg_key current_user() { return &current_user_record; }
reg_key local_machine() { return &local_machine_record; }

std::string hive_file_path(reg_key root) { return hive_file(*root); }

reg_status reg_open_key(reg_key parent, const std::string& subkey, reg_key* result) {
  const std::vector<std::string> names = split_key_path(subkey);
  return read_key(parent, [&](reg_node& key) {
    std::vector<std::string> path = parent->path;
    reg_node* node = &key;
    for (const std::string& name : names) {
      node = node->find_subkey(name);
      if (node == nullptr) return reg_not_found;
      path.push_back(node->name);
    }
    *result = new_record(parent, std::move(path));
    return reg_success;
  });
}

reg_status reg_create_key(reg_key parent, const std::string& subkey, reg_key* result) {
  if (!storable_name(subkey)) return reg_invalid_parameter;
  const std::vector<std::string> names = split_key_path(subkey);
  if (parent == nullptr || parent->path.size() + names.size() > max_key_depth) return reg_invalid_parameter;
  const reg_status status = change_key(parent, [&](reg_node& key, bool& changed) {
    reg_node* node = &key;
    for (const std::string& name : names) node = &node->subkey(name, changed);
    return reg_success;
  });
  // Only a key that is there gets a handle: a failed write leaves the caller nothing to close.
  if (status == reg_success) *result = new_record(parent, joined(*parent, names));
  return status;
}

reg_status reg_close_key(reg_key key) {
  if (key == nullptr) return reg_invalid_parameter;
  if (!key->predefined) delete key;
  return reg_success;
}

reg_status reg_query_value(reg_key key, const std::string& name, reg_type* type, std::string* data) {
  return read_key(key, [&](reg_node& node) {
    const reg_value* value = node.find_value(name);
    if (value == nullptr) return reg_not_found;
    if (type) *type = value->type;
    if (data) *data = value->data;
    return reg_success;
  });
}

reg_status reg_set_value(reg_key key, const std::string& name, reg_type type, const std::string& data) {
  if (!storable_name(name)) return reg_invalid_parameter;
  return change_key(key, [&](reg_node& node, bool& changed) {
    reg_value* value = node.find_value(name);
    if (value == nullptr) value = &node.values.emplace_back(reg_value{name, type, {}});
    value->type = type;
    value->data = data;
    changed = true;
    return reg_success;
  });
}

reg_status reg_delete_value(reg_key key, const std::string& name) {
  return change_key(key, [&](reg_node& node, bool& changed) {
    const reg_value* value = node.find_value(name);
    if (value == nullptr) return reg_not_found;
    node.values.erase(node.values.begin() + (value - node.values.data()));
    changed = true;
    return reg_success;
  });
}

reg_status reg_query_info_key(reg_key key, reg_key_info* info) {
  return read_key(key, [&](reg_node& node) {
    *info = reg_key_info{};
    info->subkeys = static_cast<std::uint32_t>(node.subkeys.size());
    info->values = static_cast<std::uint32_t>(node.values.size());
    for (const auto& subkey : node.subkeys) {
      info->longest_subkey_name = std::max(info->longest_subkey_name, static_cast<std::uint32_t>(subkey->name.size()));
    }
    for (const reg_value& value : node.values) {
      info->longest_value_name = std::max(info->longest_value_name, static_cast<std::uint32_t>(value.name.size()));
    }
    return reg_success;
  });
}

reg_status reg_enum_key(reg_key key, std::uint32_t index, std::string* name) {
  return read_key(key, [&](reg_node& node) {
    return enumerate<std::unique_ptr<reg_node>>(node.subkeys, index, name,
                                                [](const auto& subkey) -> const std::string& { return subkey->name; });
  });
}

reg_status reg_enum_value(reg_key key, std::uint32_t index, std::string* name) {
  return read_key(key, [&](reg_node& node) {
    return enumerate<reg_value>(node.values, index, name,
                                [](const reg_value& value) -> const std::string& { return value.name; });
  });
}

reg_status reg_delete_key(reg_key parent, const std::string& subkey) {
  std::vector<std::string> names = split_key_path(subkey);
  if (names.empty()) return reg_invalid_parameter;
  const std::string last = names.back();
  names.pop_back();
  return change_key(parent, [&](reg_node& key, bool& changed) {
    reg_node* owner = find_key(key, names);
    reg_node* doomed = owner ? owner->find_subkey(last) : nullptr;
    if (doomed == nullptr) return reg_not_found;
    if (!doomed->subkeys.empty()) return reg_access_denied;
    std::erase_if(owner->subkeys, [&](const auto& subkey) { return subkey.get() == doomed; });
    changed = true;
    return reg_success;
  });
}

}  // namespace win32
