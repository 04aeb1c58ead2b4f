#pragma once
// The keys and values of one registry hive held in memory, as a hive file stores them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace win32 {

enum class reg_type : std::uint32_t { none = 0, sz = 1, expand_sz = 2, binary = 3, dword = 4, multi_sz = 7 };

struct reg_value {
  std::string name;  // empty for the key's default value
  reg_type type = reg_type::none;
  std::string data;  // the raw bytes; a string value keeps its terminating zero
};

// A key with its values and subkeys in enumeration order. Names are matched ignoring the
// case of ASCII letters and keep the case they were created with.
struct reg_node {
  std::string name;
  std::vector<reg_value> values;
  std::vector<std::unique_ptr<reg_node>> subkeys;

  reg_node* find_subkey(const std::string& wanted) const;
  reg_value* find_value(const std::string& wanted);
  // The subkey of that name, created (as the last one) when there is none.
  reg_node& subkey(const std::string& wanted, bool& created);
  // A new last subkey, whose name the caller knows to be free.
  reg_node& add_subkey(const std::string& name);
};

// Keys lie at most this many levels below their root, as in the system registry: a deeper path
// is refused, which also bounds the recursion that writes and frees a tree.
inline constexpr std::size_t max_key_depth = 512;

bool same_registry_name(const std::string& a, const std::string& b);
// The name with its ASCII letters in lower case: equal for names that same_registry_name matches.
std::string folded_registry_name(std::string name);

// The names of a key path such as "Software\Ombrecht\Tarnwick"; empty names are skipped.
std::vector<std::string> split_key_path(const std::string& path);

}  // namespace win32
