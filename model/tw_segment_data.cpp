#include "model/tw_segment_data.h"

#include <algorithm>
#include <cstddef>

namespace {

std::vector<TWSegmentData::Affine> Prefix(const std::vector<TWSegmentData::Affine>& list, int count) {
  const std::size_t n = std::min(list.size(), static_cast<std::size_t>(std::max(count, 0)));
  return {list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n)};
}

}  // namespace

TWSegmentData::TWSegmentData(const TWSegmentData& source, Span relative)
    : backward(Prefix(source.backward, -relative.first)), forward(Prefix(source.forward, relative.last)) {}

Span TWSegmentData::DataSpan(int key) const {
  return {key - static_cast<int>(backward.size()), key + static_cast<int>(forward.size())};
}

void TWSegmentData::EnsureKeyIdentity() {
  if (forward.empty()) forward.push_back(types::identity<double>());
}

void TWSegmentData::Reset() { *this = TWSegmentData(); }
