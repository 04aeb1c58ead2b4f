#pragma once
// Runs pillow_reference.py under Debian's interpreter and answers what it printed.
#include <string>
#include <vector>

namespace gdi_testing {

// Arguments are passed quoted; none may hold a single quote. Throws when the script fails.
std::string run_pillow_reference(const std::vector<std::string>& arguments);

}  // namespace gdi_testing
