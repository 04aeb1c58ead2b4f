#pragma once
// What the own codecs share: how a file read turns its errors into img::io_error with the file's
// name, how a probe turns every error into "no", and setting the row order of a raster.

#include <exception>
#include <string>

#include "image/binary_stream.h"
#include "image/internal/io_error.h"

namespace img::codec {

// Opens the file and runs `read` on its stream. An img::io_error gets the file's name when it has
// none; any other failure (no file, a short file, no memory) becomes img::io_error `read_error`.
template <class Read>
void read_file(const std::string& file_name, const char* read_error, Read read) {
  try {
    xtd::bistream in(file_name);
    read(in);
  } catch (io_error& e) {
    if (e.file_name.empty()) e.file_name = file_name;
    throw;
  } catch (const std::exception&) {
    throw io_error(read_error, file_name);
  }
}

// Opens the file and answers what `probe` answers on its stream; any failure answers false.
template <class Probe>
bool probe_file(const std::string& file_name, Probe probe) {
  try {
    xtd::bistream in(file_name);
    return probe(in);
  } catch (const std::exception&) {
    return false;
  }
}

// Creates or replaces the file with what `body` writes; stream failures pass to the caller.
template <class Body>
void write_file(const std::string& file_name, Body body) {
  xtd::bostream out(file_name);
  body(out);
  out.close();
}

// Sets which row lies first in memory and rebuilds the row table to match.
template <class Raster>
void set_row_order(Raster& raster, bool top_row_first) {
  raster.top_down = top_row_first ? 1 : 0;
  raster.build_rows();
}

}  // namespace img::codec
