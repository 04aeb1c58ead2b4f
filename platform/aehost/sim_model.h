#pragma once
// The simulated host's project: items (folders, compositions, footage), layers with their
// streams and effects, and the keys written into them.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/aehost/suites.h"

namespace aehost::sim {

struct Key {
  Time time;
  std::int32_t time_mode = kCompTime;
  double value[3] = {};
};

// The keys of one property: a layer stream or an effect parameter.
struct Property {
  std::vector<Key> keys;
};

struct Effect {
  InstalledEffectKey key = 0;
  std::string name;
  std::map<std::int32_t, Property> parameters;
};

struct Item;

struct Layer {
  std::int32_t object_type = kLayerAV;
  Item* source = nullptr;
  Item* comp = nullptr;
  Time offset{0, 1};
  Time in_point{0, 1};
  Time duration{0, 1};
  std::map<std::int32_t, Property> streams;
  std::deque<Effect> effects;
};

struct Footage {
  std::vector<std::string> files;
  FootageInterpretation interpretation;
};

struct Item {
  std::int32_t type = kItemFolder;
  std::string name;
  std::int32_t width = 0;
  std::int32_t height = 0;
  Item* folder = nullptr;
  bool selected = false;
  Footage footage;  // footage items
  // Compositions.
  Ratio frame_rate{25, 1};
  Time duration{0, 1};
  Ratio pixel_aspect;
  std::deque<std::unique_ptr<Layer>> layers;
};

struct Project {
  Item* root = nullptr;
};

// A stream handle the plug-in holds; the property it names outlives it.
struct StreamHandle {
  Property* property = nullptr;
  bool disposed = false;
};

struct Addition {
  StreamHandle* stream = nullptr;
  std::vector<Key> pending;
  bool ended = false;
};

struct UndoEntry {
  std::string name;
  int parent = -1;  // index of the enclosing group's entry
  std::vector<std::string> edits;
};

}  // namespace aehost::sim
