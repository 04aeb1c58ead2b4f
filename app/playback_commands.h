#pragma once
// The Time menu's playback: playing forward and backward, pausing, the Space and Alt+Space
// toggles, following the segment being tracked and the Auto Follow switch.
class Tarnwick;

void AddPlaybackCommands(Tarnwick& application);
