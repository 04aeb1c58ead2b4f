#include "interchange/ae5_keyframe_data.h"

#include <cmath>
#include <stdexcept>

#include "interchange/keyframe_number_format.h"

namespace {

struct BlockHeader {
  int number;
  const char* text;
  int columns;
};

constexpr BlockHeader kLayerStreams[] = {
    {1, "\nPosition\n\tFrame\tX pixels\tY pixels\tZ pixels\n", 3},
    {2, "\nScale\n\tFrame\tX percent\tY percent\tZ percent\n", 3},
    {3, "\nRotation\n\tFrame\tdegrees\n", 1},
};

constexpr BlockHeader kTransformParameters[] = {
    {2, "\nPosition\tTransform\tEffect Parameter #2\n\tFrame\tX pixels\tY pixels\n", 2},
    {3, "\nUniform Scale\tTransform\tEffect Parameter #3\n\tFrame\n", 1},
    {4, "\nScale Height\tTransform\tEffect Parameter #4\n\tFrame\n", 1},
    {5, "\nScale Width\tTransform\tEffect Parameter #5\n\tFrame\n", 1},
    {6, "\nSkew\tTransform\tEffect Parameter #6\n\tFrame\n", 1},
    {7, "\nSkew Axis\tTransform\tEffect Parameter #7\n\tFrame\tdegrees\n", 1},
    {8, "\nRotation\tTransform\tEffect Parameter #8\n\tFrame\tdegrees\n", 1},
};

constexpr BlockHeader kCornerPinParameters[] = {
    {1, "\nUpper Left\tCorner Pin\tEffect Parameter #1\n\tFrame\tX pixels\tY pixels\n", 2},
    {2, "\nUpper Right\tCorner Pin\tEffect Parameter #2\n\tFrame\tX pixels\tY pixels\n", 2},
    {3, "\nLower Left\tCorner Pin\tEffect Parameter #3\n\tFrame\tX pixels\tY pixels\n", 2},
    {4, "\nLower Right\tCorner Pin\tEffect Parameter #4\n\tFrame\tX pixels\tY pixels\n", 2},
};

template <std::size_t N>
const BlockHeader* find_block(const BlockHeader (&table)[N], int number) {
  for (const BlockHeader& block : table) {
    if (block.number == number) return &block;
  }
  return nullptr;
}

float checked_pixel_aspect(float pixel_aspect) {
  if (!std::isfinite(pixel_aspect)) {
    throw std::invalid_argument(
        "Cannot write keyframe data: the pixel aspect ratio is not a finite number "
        "(its denominator is 0)");
  }
  return pixel_aspect;
}

}  // namespace

AE5KeyframeData::AE5KeyframeData(std::ostream& out, int first_frame, int frame_count,
                                 int units_per_second, int width, int height, float pixel_aspect)
    : out_(out) {
  const double aspect = checked_pixel_aspect(pixel_aspect);
  this->width = width;
  this->height = height;
  firstFrame = first_frame;
  endFrame = first_frame + frame_count;

  out_ << "Adobe After Effects 5.0 Keyframe Data\n\n\tUnits Per Second\t";
  write_keyframe_number(out_, units_per_second);
  out_ << "\n\tSource Width\t";
  write_keyframe_number(out_, width);
  out_ << "\n\tSource Height\t";
  write_keyframe_number(out_, height);
  out_ << "\n\tSource Pixel Aspect Ratio\t";
  write_keyframe_number(out_, aspect);
  out_ << "\n\tComp Pixel Aspect Ratio\t";
  write_keyframe_number(out_, aspect);
  out_ << "\n";
}

AE5KeyframeData::~AE5KeyframeData() { out_ << "\n\nEnd of Keyframe Data\n"; }

void AE5KeyframeData::BeginBlock(const char* header, int block_columns) {
  out_ << header;
  columns = block_columns;
}

void AE5KeyframeData::BeginLayerStream(int property) {
  effectName.clear();
  if (const BlockHeader* block = find_block(kLayerStreams, property)) {
    BeginBlock(block->text, block->columns);
  }
}

void AE5KeyframeData::SetEffect(const char* name) { effectName = name; }

void AE5KeyframeData::BeginEffectParameter(int index) {
  const BlockHeader* block = nullptr;
  if (effectName == "Transform") {
    block = find_block(kTransformParameters, index);
  } else if (effectName == "Corner Pin") {
    block = find_block(kCornerPinParameters, index);
  }
  if (block) BeginBlock(block->text, block->columns);
}

// Fills the columns a key leaves out with the integer text 0.
void AE5KeyframeData::EndRow(int filled) {
  for (int column = filled; column < columns; ++column) out_ << "\t0";
  out_ << "\n";
}

void AE5KeyframeData::AddKey1(int frame, double value) {
  out_ << "\t";
  write_keyframe_number(out_, frame);
  out_ << "\t";
  write_keyframe_number(out_, value);
  EndRow(1);
}

void AE5KeyframeData::AddKey2(int frame, double x, double y) {
  out_ << "\t";
  write_keyframe_number(out_, frame);
  out_ << "\t";
  write_keyframe_number(out_, x);
  out_ << "\t";
  write_keyframe_number(out_, y);
  EndRow(2);
}
