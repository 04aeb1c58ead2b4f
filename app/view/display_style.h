#pragma once
// The view's display settings: the first nine fields of every composite request, kept in the
// per-user section "DisplayStyle".
#include "compositor/merge_details.h"

class Profile;

struct DisplayStyle {
  bool Underlay = true;
  bool Overlay = true;
  bool Mask = true;
  bool InverseMask = false;
  img::bgra Background;
  float OverlayOpacity = 1.0f;
  img::bgra MaskColor{255, 0, 0, 0};
  float MaskOpacity = 0.5f;
  std::int32_t Interpolation = 1;

  void CopyInto(MergeDetails& request) const;
};

DisplayStyle LoadDisplayStyle(const Profile& profile);
void SaveDisplayStyle(const Profile& profile, const DisplayStyle& style);
