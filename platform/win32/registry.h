#pragma once
// The registry: the three hives HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT,
// each kept as one file in the text format of registry export files, in the folder named by
// TW_REGISTRY_DIR, else $XDG_CONFIG_HOME/Ombrecht (~/.config/Ombrecht). Every change reads
// the hive, changes it and renames a new file over it under an advisory lock, so processes that
// change one hive at the same time keep each other's changes.
//
// Each call gives a status: reg_success, or the system error code of the failure (the code,
// not the thread's last error, is what a failure message is worded from).
#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/win32/registry_tree_data.h"

namespace win32 {

using reg_status = long;
inline constexpr reg_status reg_success = 0;
inline constexpr reg_status reg_not_found = ENOENT;
inline constexpr reg_status reg_no_more_items = ENODATA;
// Deleting a key that still has subkeys is refused, as the system registry refuses it.
inline constexpr reg_status reg_access_denied = EACCES;
inline constexpr reg_status reg_invalid_parameter = EINVAL;
inline constexpr reg_status reg_corrupt_hive = EBADMSG;

// An open key. The predefined roots are never closed; every other key is closed once.
struct reg_key_record;
using reg_key = reg_key_record*;

reg_key classes_root();
reg_key current_user();
reg_key local_machine();

// `subkey` is a path of names separated by backslashes; an empty one names `parent` itself
// (a second handle to it).
reg_status reg_open_key(reg_key parent, const std::string& subkey, reg_key* result);
// Opens the key, creating it and the keys on its way when they are missing. Names holding a
// line break or a zero byte give reg_invalid_parameter (here and for value names).
reg_status reg_create_key(reg_key parent, const std::string& subkey, reg_key* result);
reg_status reg_close_key(reg_key key);

reg_status reg_query_value(reg_key key, const std::string& name, reg_type* type, std::string* data);
reg_status reg_set_value(reg_key key, const std::string& name, reg_type type, const std::string& data);
reg_status reg_delete_value(reg_key key, const std::string& name);

struct reg_key_info {
  std::uint32_t subkeys = 0;
  std::uint32_t longest_subkey_name = 0;
  std::uint32_t values = 0;
  std::uint32_t longest_value_name = 0;
};
reg_status reg_query_info_key(reg_key key, reg_key_info* info);

// The name of subkey (or value) number `index`; reg_no_more_items past the last.
reg_status reg_enum_key(reg_key key, std::uint32_t index, std::string* name);
reg_status reg_enum_value(reg_key key, std::uint32_t index, std::string* name);

// Deletes a key without subkeys; one with subkeys gives reg_access_denied.
reg_status reg_delete_key(reg_key parent, const std::string& subkey);

// The file that holds a hive, for the folder currently in effect.
std::string hive_file_path(reg_key root);

}  // namespace win32
