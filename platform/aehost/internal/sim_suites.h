#pragma once
// The simulated host's suite tables, one group per file.
#include <cstdint>
#include <string>

namespace aehost::sim {

const void* plugin_suite(const std::string& name, std::int32_t version);
const void* project_suite(const std::string& name, std::int32_t version);
const void* keyframe_suite(const std::string& name, std::int32_t version);
const void* window_suite(const std::string& name, std::int32_t version);

}  // namespace aehost::sim
