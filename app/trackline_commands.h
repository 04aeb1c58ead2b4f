#pragma once
// The Trackline menu: the trackline's time scale, doubled, halved or fitted to the frames.
class Tarnwick;

void AddTracklineCommands(Tarnwick& application);
