#pragma once
// The temporary files that replace a target: ".<name>.<pid>.<n>.tmp" beside it, hidden, and
// carrying the id of the process that writes them, so that one left by a process that ended
// mid-save (killed, or lost with the machine) can be told from one still being written.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace files {

// The path of temporary number `n` of process `pid` for the target (a path with its folder).
std::string temporary_name(const std::string& target, pid_t pid, unsigned n);

// The process id in `entry`, a name found in the target's folder, when it is a temporary of the
// target whose file name is `base`; nothing for every other name.
std::optional<pid_t> temporary_owner(std::string_view base, std::string_view entry);

// Removes the target's temporaries whose process no longer exists, and only those: other names,
// and the temporaries of running processes (a save in progress, here or in another program),
// stay. A folder that cannot be read or an entry that cannot be removed is passed over: the save
// that calls this goes on.
void remove_stale_temporaries(const std::string& target);

}  // namespace files
