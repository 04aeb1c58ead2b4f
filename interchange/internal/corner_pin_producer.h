#pragma once
// "Affine Corner Pin": where the four outer corners of the frame go, as the four point
// parameters of the host's "Corner Pin" effect. Never chosen automatically.
#include <array>
#include <cstddef>
#include <vector>

#include "interchange/internal/keyframe_keys.h"
#include "interchange/keyframe_producer.h"

class CornerPinProducer : public KeyframeProducer {
 public:
  CornerPinProducer() : KeyframeProducer(ExportModel::CornerPin) {}

  void SetStorage(std::unique_ptr<TW::KeyframeStorage> storage) override;
  std::int32_t Count() const override;
  bool Step() override;

 protected:
  bool Expresses(const Affine& g) const override;

 private:
  // Opens effect parameter n (1 Upper Left, 2 Upper Right, 3 Lower Left, 4 Lower Right).
  void BeginCorner(int n);
  std::array<types::basic_point<double>, 4> Corners(const Affine& g) const;

  std::array<std::vector<PositionKey>, 4> corner_keys;  // in the effect's parameter order
  std::size_t cursor = 0;
  std::size_t cursor_end = 0;
};
