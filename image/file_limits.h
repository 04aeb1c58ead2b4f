#pragma once
// The one check that every image reader makes on dimensions taken from a file, before anything is
// allocated for them.

#include <cstdint>
#include <istream>

namespace img {

// Refuses, with img::bad mode 2 and the width as value, a picture whose 32-bit image the container
// cannot hold (row stride × height beyond its 32-bit size) or that has rows but no columns. Then
// raises std::ios_base::failure when the stream holds fewer than `needed_bytes` from its position
// on, so that a short file claiming a huge picture fails before its buffer is allocated.
void check_file_dimensions(std::istream& in, std::uint64_t width, std::uint64_t height,
                           std::uint64_t needed_bytes);

}  // namespace img
