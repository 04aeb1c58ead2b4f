#include "tests/platform/gdi/pillow_reference.h"

#include <cstdio>
#include <stdexcept>

namespace gdi_testing {

std::string run_pillow_reference(const std::vector<std::string>& arguments) {
  std::string command = "/usr/bin/python3 '" TW_PILLOW_REFERENCE "'";
  for (const std::string& argument : arguments) {
    if (argument.find('\'') != std::string::npos) throw std::invalid_argument("quote in argument: " + argument);
    command += " '" + argument + "'";
  }
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string output;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
  if (pclose(pipe) != 0) throw std::runtime_error("failed: " + command);
  return output;
}

}  // namespace gdi_testing
