// Which host commands a side can serve now; each side asks the other before enabling its own.
#pragma once

#include <string>

#include "core/archive.h"

struct PossibleActions {
  bool Underlay = false;
  bool Overlay = false;
  bool StillOverlay = false;
  bool Transformations = false;
  bool Project = false;

  void Clear() { *this = PossibleActions(); }
};

// Each flag an attribute of its own name, written as "1" only when true; a missing or
// unreadable one loads as false.
void SerializePossibleActions(xml::archive& ar, PossibleActions& flags);
