#pragma once
// FieldWriter: weaves every two rendered frames into one interlaced output frame. The earlier
// frame of a pair supplies the rows of one parity, the later one the rows named by `odd_rows`
// (1, 3, 5, ... when set; 0, 2, 4, ... when clear). A last frame without a partner is dropped.

#include <memory>

#include "image/frame_writer.h"

class FieldWriter : public ImageWriter {
 public:
  FieldWriter(std::unique_ptr<ImageWriter> next, bool odd_rows);

  void Write(const img::image<img::bgra>& frame) override;
  void Finish() override { next->Finish(); }

 private:
  std::unique_ptr<ImageWriter> next;
  bool odd_rows;
  img::image<img::bgra> held;  // bottom-up rows, empty between pairs
};
