#pragma once
// The File and Edit commands that change which project is open, and the services that load
// footage into a new project or as the overlay.
class Tarnwick;

void AddProjectCommands(Tarnwick& application);
