#pragma once
// File > Render: the work area written as the view composes it, to one AVI file or to an image
// file per frame, with the progress shown and the user able to stop.
class Tarnwick;

void AddRenderCommands(Tarnwick& application);
