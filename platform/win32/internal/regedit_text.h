#pragma once
// The text format of registry export files ("REGEDIT4"), in which each hive is kept.
#include <optional>
#include <string>
#include <string_view>

#include "platform/win32/registry_tree_data.h"

namespace win32 {

// Every key of the tree as a section "[<root_name>\path]" with its values, the root first.
std::string format_regedit4(const reg_node& root, const std::string& root_name);

// The tree that format_regedit4 wrote (or regedit exported); nothing when the text is not such
// a file or names keys outside `root_name`. Carriage returns before line feeds are dropped.
std::optional<reg_node> parse_regedit4(std::string_view text, const std::string& root_name);

}  // namespace win32
