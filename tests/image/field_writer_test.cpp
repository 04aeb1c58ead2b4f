#include "image/field_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Keeps a copy of every frame it is given, with the row order the frame had.
struct RecordingWriter : ImageWriter {
  struct Frame {
    std::vector<std::vector<img::bgra>> rows;
    std::int32_t top_down = 1;
    std::uint32_t alignment = 0;
  };
  std::vector<Frame>* frames;
  bool* deleted;
  bool fail_next = false;

  RecordingWriter(std::vector<Frame>* out, bool* gone) : frames(out), deleted(gone) {}
  ~RecordingWriter() override { *deleted = true; }

  void Write(const img::image<img::bgra>& frame) override {
    if (fail_next) {
      fail_next = false;
      throw std::runtime_error("disk full");
    }
    Frame copy{{}, frame.top_down, frame.alignment};
    for (std::uint32_t y = 0; y < frame.height; ++y)
      copy.rows.emplace_back(frame.rows[y], frame.rows[y] + frame.width);
    frames->push_back(copy);
  }
};

// A 3 x 5 frame whose every pixel names the frame (in blue) and its row (in green).
img::image<img::bgra> tagged(std::uint8_t name) {
  img::image<img::bgra> frame(3, 5, 1);
  for (std::uint32_t y = 0; y < frame.height; ++y)
    for (std::uint32_t x = 0; x < frame.width; ++x) frame.rows[y][x] = {name, static_cast<std::uint8_t>(y), 0, 9};
  return frame;
}

// The frame names, row by row, of a recorded frame.
std::vector<std::uint8_t> sources(const RecordingWriter::Frame& frame) {
  std::vector<std::uint8_t> names;
  for (std::size_t y = 0; y < frame.rows.size(); ++y) {
    for (const img::bgra& p : frame.rows[y]) {
      EXPECT_EQ(p.g, y);
      EXPECT_EQ(p.b, frame.rows[y][0].b);
    }
    names.push_back(frame.rows[y][0].b);
  }
  return names;
}

TEST(FieldWriter, WeavesEachPairAndDropsTheLastUnpairedFrame) {
  struct {
    bool odd_rows;
    std::vector<std::uint8_t> first, second;
  } const cases[] = {
      {true, {'A', 'B', 'A', 'B', 'A'}, {'C', 'D', 'C', 'D', 'C'}},
      {false, {'B', 'A', 'B', 'A', 'B'}, {'D', 'C', 'D', 'C', 'D'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.odd_rows);
    std::vector<RecordingWriter::Frame> frames;
    bool deleted = false;
    {
      FieldWriter writer(std::make_unique<RecordingWriter>(&frames, &deleted), c.odd_rows);
      for (std::uint8_t name : {'A', 'B', 'C', 'D', 'E'}) writer.Write(tagged(name));
    }
    EXPECT_TRUE(deleted);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(sources(frames[0]), c.first);
    EXPECT_EQ(sources(frames[1]), c.second);
    // What an AVI stream compresses without a copy: bottom-up rows, 4-byte alignment.
    EXPECT_EQ(frames[0].top_down, 0);
    EXPECT_EQ(frames[0].alignment, 4u);
  }
}

TEST(FieldWriter, PairAfterAFailedWriteStartsAfresh) {
  std::vector<RecordingWriter::Frame> frames;
  bool deleted = false;
  auto recorder = std::make_unique<RecordingWriter>(&frames, &deleted);
  RecordingWriter* next = recorder.get();
  FieldWriter writer(std::move(recorder), true);
  writer.Write(tagged('A'));
  next->fail_next = true;
  EXPECT_THROW(writer.Write(tagged('B')), std::runtime_error);
  writer.Write(tagged('C'));
  writer.Write(tagged('D'));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(sources(frames[0]), (std::vector<std::uint8_t>{'C', 'D', 'C', 'D', 'C'}));
}

}  // namespace
