#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "interchange/keyframe_storage.h"

// Writes the keys as the tab-separated keyframe-data text that the host accepts from the
// clipboard. The header goes out at construction, the trailer at destruction; the stream is the
// caller's and is never flushed or closed here.
class AE5KeyframeData : public TW::KeyframeStorage {
 public:
  // Throws std::invalid_argument, writing nothing, when the pixel aspect ratio is not a finite
  // number (a ratio with a denominator of 0).
  AE5KeyframeData(std::ostream& out, int first_frame, int frame_count, int units_per_second,
                  int width, int height, float pixel_aspect);
  ~AE5KeyframeData() override;

  AE5KeyframeData(const AE5KeyframeData&) = delete;
  AE5KeyframeData& operator=(const AE5KeyframeData&) = delete;

  void BeginLayerStream(int property) override;
  void SetEffect(const char* name) override;
  void BeginEffectParameter(int index) override;
  void AddKey2(int frame, double x, double y) override;
  void AddKey1(int frame, double value) override;

 private:
  void BeginBlock(const char* header, int block_columns);
  void EndRow(int filled);

  std::ostream& out_;
  std::string effectName;
  std::int32_t columns = 0;  // value columns of the open block: decides the padding of key rows
};
