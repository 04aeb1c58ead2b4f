#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace xml {

// Writes what `produce` puts into the stream to the file at path, so that a failed save never
// destroys the file it was meant to replace. A symbolic link is followed to its target first. A
// new file or a regular one is written as a temporary file in the same folder, closed with its
// errors checked and only then renamed over the target (keeping the old file's permissions); a
// target that exists and is not a regular file (a device such as /dev/full, a pipe) is written in
// place and never replaced. Failures throw std::ios_base::failure.
void replace_file(const std::string& path, const std::function<void(std::ostream&)>& produce);

}  // namespace xml
