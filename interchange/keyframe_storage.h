#pragma once
#include <cstdint>

namespace TW {

// The sink of every export model: the producers hand each keyframe to it and never know where
// the keys go (keyframe-data text in the application, host keyframes in the plug-in).
// The implementation's constructor fills the four frame fields; producers read them directly.
class KeyframeStorage {
 public:
  virtual ~KeyframeStorage() = default;

  // 1 layer Position, 2 layer Scale, 3 layer Rotation.
  virtual void BeginLayerStream(int property) = 0;
  // Names the effect whose parameters follow; the text is copied.
  virtual void SetEffect(const char* name) = 0;
  virtual void BeginEffectParameter(int index) = 0;
  virtual void AddKey2(int frame, double x, double y) = 0;
  virtual void AddKey1(int frame, double value) = 0;

  std::int32_t width = 0;       // source frame width in pixels
  std::int32_t height = 0;      // source frame height in pixels
  std::int32_t firstFrame = 0;  // first frame to export
  std::int32_t endFrame = 0;    // first frame plus frame count, excluded
};

}  // namespace TW
