#pragma once
// Path strings. Every function accepts both '\' and '/' as separators and writes '/'. There are
// no drive letters here: the drive component is always empty, so every two paths are on the
// same drive, and a drive handed to make_path is copied in front unchanged.
#include <string>

bool is_regular_file(const std::string& path);
bool file_exists(const std::string& path);

// Replaces each requested (non-null) component: the directory with its final separator, the
// name without extension, the extension with its dot (from the last dot of the final component).
void split_path(const std::string& path, std::string* drive, std::string* directory, std::string* name,
                std::string* extension);
// Joins the given (non-null) components, adding a separator after a directory and a dot before
// an extension that lack them. Throws std::runtime_error for a component that is too long.
std::string make_path(const std::string* drive, const std::string* directory, const std::string* name,
                      const std::string* extension);

std::string file_base_name(const std::string& path);
std::string directory_part(const std::string& path);
// Replaces the extension (with or without its dot; empty removes it).
void change_extension(std::string& path, const std::string& extension);
// Compares the extension ignoring case; an empty wanted extension matches a path ending in a dot.
bool has_extension(const std::string& path, const std::string& extension);

// The absolute form, with "." and ".." steps resolved as text (the path need not exist).
std::string full_path(const std::string& path);
std::string current_directory();
bool same_drive(const std::string& a, const std::string& b);

// `path` relative to the directory `base`, comparing whole components (case matters).
std::string make_relative_path(const std::string& path, const std::string& base);
// `base` followed by `relative`, with the leading "../" steps of `relative` taken off `base`.
// Steps that would climb above the start of `base` stay in the result.
std::string resolve_relative_path(const std::string& relative, const std::string& base);
