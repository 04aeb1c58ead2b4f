#pragma once
// The Time menu's moves in time (frame steps, the ends of the composition, the work area and
// the active segment, Go to Frame) and the commands that set the work area and the active
// segment's span from the current frame.
class Tarnwick;

void AddTimeCommands(Tarnwick& application);
