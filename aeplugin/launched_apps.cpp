#include "aeplugin/launched_apps.h"

#include <vector>

#include "platform/win32/process.h"

namespace {

// At unload the programs still running are forgotten: a thread waiting for one would run code
// of the unloaded library.
struct Launched {
  ~Launched() {
    for (win32::process& program : programs) program.abandon();
  }
  std::vector<win32::process> programs;
};

Launched& launched() {
  static Launched list;
  return list;
}

}  // namespace

bool LaunchProgram(const std::string& path) {
  ReapLaunchedPrograms();
  // A name without a folder would be searched on PATH: it names a file of the current folder.
  const std::string program = path.find('/') == std::string::npos && !path.empty() ? "./" + path : path;
  win32::process started;
  if (!started.start({program})) return false;
  launched().programs.push_back(std::move(started));
  return true;
}

void ReapLaunchedPrograms() { std::erase_if(launched().programs, [](win32::process& p) { return p.ended(); }); }
