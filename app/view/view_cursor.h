#pragma once
// Shows one of the application's cursor resources.
#include <string_view>

void SetViewCursor(std::string_view name);
