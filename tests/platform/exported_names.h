#pragma once
// The dynamic symbols a shared library of the platform layers defines, demangled, for the tests
// of their boundaries.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace platform_testing {

inline std::vector<std::string> exported_names(const std::string& library) {
  const std::string command = "nm -D --defined-only --demangle '" + library + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::vector<std::string> names;
  char line[4096];
  while (pipe && std::fgets(line, sizeof line, pipe.get()) != nullptr) {
    std::string text(line);
    text.erase(text.find_last_not_of('\n') + 1);
    names.push_back(text.substr(text.find(' ', text.find(' ') + 1) + 1));  // address, type letter, name
  }
  return names;
}

// A name of the namespace itself, or the type information of one of its classes.
inline bool belongs_to(const std::string& name, const std::string& space) {
  for (const char* prefix : {"", "typeinfo for ", "typeinfo name for ", "vtable for ", "non-virtual thunk to "})
    if (name.starts_with(prefix + space + "::")) return true;
  return false;
}

}  // namespace platform_testing
