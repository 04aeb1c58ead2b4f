#pragma once
// The After Effects menu's five commands in the application's message map, forwarded to the
// commands object with the updated element as its command state.
class Tarnwick;

void AddAfterEffectsCommands(Tarnwick& application);
