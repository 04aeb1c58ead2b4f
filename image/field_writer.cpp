#include "image/field_writer.h"

#include <algorithm>
#include <cstring>

FieldWriter::FieldWriter(std::unique_ptr<ImageWriter> next_writer, bool odd)
    : next(std::move(next_writer)), odd_rows(odd) {
  held.top_down = 0;
  held.build_rows();
}

void FieldWriter::Write(const img::image<img::bgra>& frame) {
  if (held.data == nullptr) {
    held.assign(frame);
    return;
  }
  // Frames of one rendering share a size; the bounds guard against a caller that breaks that.
  const std::uint32_t rows = std::min(frame.height, held.height);
  const std::size_t bytes = std::size_t{std::min(frame.width, held.width)} * sizeof(img::bgra);
  for (std::uint32_t i = odd_rows ? 1 : 0; i < rows; i += 2) std::memcpy(held.rows[i], frame.rows[i], bytes);
  img::image<img::bgra> woven;
  woven.top_down = 0;
  woven.swap(held);
  next->Write(woven);
}
