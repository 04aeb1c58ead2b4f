#pragma once
// The application's own preference values in the section "Preferences": read at start, written
// back at the end, corrected where they were out of range.
#include <string>

class Profile;

struct Preferences {
  float cache_fraction = 0.5f;  // of the physical memory, for the image cache
  std::string rendering_format = "tga";  // lower case
  bool rendering_alpha = true;
  int rendering_field = 0;    // 0 off, 1 upper field first, 2 lower field first
  int overlay_alignment = 1;  // 1 top-left ... 4 bottom-right
  int overlay_alpha = 1;      // Premultiplied
  int hint_language = 0;      // 0 English, 1 Russian
};

Preferences ReadPreferences(const Profile& profile);
void WritePreferences(const Profile& profile, const Preferences& preferences);
