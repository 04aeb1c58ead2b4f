#pragma once
// Reading a saved project file as the Project payload: its footage resolved against the file's
// folder, the project's other settings ignored.
#include <memory>
#include <string>

#include "interchange/project_payload.h"

// Throws what reading throws: file and XML errors, a file that is not a project, unreadable
// values, duplicated elements, missing frame files.
std::unique_ptr<ProjectPayload> ReadProjectFile(const std::string& path);
