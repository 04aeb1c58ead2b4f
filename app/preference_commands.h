#pragma once
// File > Preferences: the cache's share of memory, its purge, and the language of the property
// hints.
class Tarnwick;

void AddPreferenceCommands(Tarnwick& application);
