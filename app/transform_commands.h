#pragma once
// The File menu's hand-over of the overlay's motion as keyframe-data text: to the clipboard
// (then After Effects is raised) or to a text file.
class Tarnwick;

void AddTransformCommands(Tarnwick& application);
