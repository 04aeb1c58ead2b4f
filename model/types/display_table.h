#pragma once
// The tables of display names through which drop-downs show a value chosen from a fixed list.
// Each type with a table specialises DisplayTable<T> with a constexpr array `entries` in the
// order of the drop-down, and `custom_name`, the text for a value that is in no entry.
#include <string>

template <class T>
struct DisplayEntry {
  const char* name;
  T value;
};

template <class T>
struct DisplayTable;

template <class T>
constexpr int display_count() {
  return static_cast<int>(DisplayTable<T>::entries.size());
}

// The entry at table index i, or null outside 0 <= i < display_count<T>().
template <class T>
constexpr const DisplayEntry<T>* display_entry(int i) {
  if (i < 0 || i >= display_count<T>()) return nullptr;
  return &DisplayTable<T>::entries[static_cast<std::size_t>(i)];
}

// The first table index whose value equals v by the type's own equality, or -1.
template <class T>
constexpr int display_index(const T& v) {
  for (int i = 0; i < display_count<T>(); ++i) {
    if (DisplayTable<T>::entries[static_cast<std::size_t>(i)].value == v) return i;
  }
  return -1;
}

template <class T>
std::string custom_display_name() {
  return DisplayTable<T>::custom_name;
}

// The name shown for v: its first entry's name, else the custom name (empty for most types).
template <class T>
std::string display_name(const T& v) {
  const int i = display_index(v);
  return i < 0 ? custom_display_name<T>() : std::string(display_entry<T>(i)->name);
}
