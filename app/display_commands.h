#pragma once
// The Display menu, Loop and Frame Rate of the Time menu, and the overlay defaults of
// File > Preferences. The display mode panel and the time controls panel send the same ids;
// for them, elements that are not menu items, some update handlers set a caption too.
class Tarnwick;

void AddDisplayCommands(Tarnwick& application);
