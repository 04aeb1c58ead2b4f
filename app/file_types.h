#pragma once
// Where the executable lies, for the plug-in that launches it, and the associations of project,
// sequence-list and image files with it. Failures throw the system error and end the work at
// that point.
#include <string>
#include <vector>

namespace app {

// The running executable's full path; throws when the system does not tell.
std::string ExecutablePath();
// The image readers' extensions in upper case, in the readers' order.
std::vector<std::string> ImageExtensions();

void RegisterFileTypes(const std::string& executable, const std::vector<std::string>& image_extensions);
// Removes the extensions' associations; the ProgIDs and the install path stay.
void UnregisterFileTypes(const std::vector<std::string>& image_extensions);

}  // namespace app
