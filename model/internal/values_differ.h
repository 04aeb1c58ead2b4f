#pragma once
// Whether two values of a property differ. The undo steps use it to tell whether an edit changed
// anything, the controls to tell whether the edited objects agree.
#include <type_traits>

// Floating-point values differ only when ordered: a NaN counts as equal to everything.
template <class T>
bool ValuesDiffer(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    return a < b || b < a;
  } else {
    // The value type's own equality: a pixel aspect ratio compares its proportions.
    return !(a == b);
  }
}
