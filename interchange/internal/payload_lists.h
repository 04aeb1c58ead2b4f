#pragma once
// Payloads refer to the sender's lists while they are written and to lists of their own once
// read: the list a serializer works on in each direction.
#include <vector>

#include "core/archive.h"

// Loading points `list` at `own` and gives `own` to be filled; saving gives the sender's list,
// which a saving pass only reads.
template <class T>
std::vector<T>& payload_list(const xml::archive& ar, const std::vector<T>*& list, std::vector<T>& own) {
  if (ar.loading) list = &own;
  return const_cast<std::vector<T>&>(*list);
}
