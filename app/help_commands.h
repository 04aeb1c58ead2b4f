#pragma once
// The Help menu: the manual, an HTML page beside the executable, and the About box.
class Tarnwick;

void AddHelpCommands(Tarnwick& application);
