#pragma once
// Whether the host has a project open.
bool HasOpenProject();
