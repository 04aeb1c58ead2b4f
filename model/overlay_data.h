#pragma once
// The overlay: its image files, where they sit on the composition's time line, the frame that
// fixes their placement, that placement, how their alpha is read, and a lazily filled cache of
// the per-frame motion along the chain of segments. Used on the user-interface thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "model/overlay_interface.h"
#include "model/types/affine.h"
#include "model/types/enumerations.h"
#include "model/types/frame_size.h"
#include "model/types/span.h"

class CompositionDocument;
class Message;
struct TransformationsPayload;

class OverlayData {
 public:
  using Affine = types::basic_affine<double>;

  explicit OverlayData(CompositionDocument& document);
  OverlayData(const OverlayData&) = delete;
  OverlayData& operator=(const OverlayData&) = delete;

  TWOverlayInterface& Interface() { return overlayInterface_; }

  // The number of files; a still overlay counts as long as the composition.
  int FrameCount() const;
  bool IsEmpty() const { return frameFiles.empty(); }
  bool IsStill() const { return frameFiles.size() == 1; }
  // The motion from the match frame to that frame, computed on first use; only for frames of
  // the active range.
  const Affine& TransformAt(int frame);
  // Sets the cache's range (clamped to the overlay's frames) and empties the cache.
  void SetActiveRange(int first, int last);
  // Empties the cache in constant time, keeping its range.
  void ForgetTransforms() { ++generation_; }
  void ComputeAllTransforms();
  // The export record; it refers to the cache, which must outlive it.
  void GetTransformations(TransformationsPayload& out);
  // Makes the files the overlay: false when the composition has no frames, the list is empty
  // or the user declines a first file without alpha, and then nothing has changed. Throws the
  // reader's error, nothing changed, when the first file cannot be read.
  bool Load(const std::vector<std::string>& files, bool ask_about_alpha);
  // The first half of Load, which changes nothing: reads the first file's size into `size`;
  // false when the files cannot become the overlay.
  bool Examine(const std::vector<std::string>& files, bool ask_about_alpha, FrameSize& size) const;
  // The second half: the examined files become the overlay.
  void Adopt(const std::vector<std::string>& files, FrameSize size);
  // The "Transformations" message of the motion, every frame of the range computed.
  void MakeTransformationsMessage(Message& message);
  // A reader's motion: the range [first, first + size) with these transforms computed.
  void SetLoadedTransforms(int first, std::vector<Affine> transforms);
  CompositionDocument& Document() const { return document_; }
  // Empties the data; notifies nobody.
  void Reset();
  // Empties the overlay and tells the listener and the view.
  void Clear();
  bool IsSelected() const;

  // Clamped setters; a value that clamps to the stored one changes nothing and notifies nobody.
  void SetSourceOffset(int offset);
  void SetTrimming(int first, int last);
  void SetMatchFrame(int frame);
  void SetAlignment(::Alignment value);
  void SetAlphaInterpretation(::AlphaInterpretation value);
  // Any change turns the alignment into None.
  void SetInitialTransform(const Affine& t);
  // Alignment and alpha interpretation from the preferences, then the alignment applied.
  void ApplyDefaults();
  // Places the overlay by its corner alignment to the composition's frame.
  void ApplyAlignment();
  Span ActiveRange() const { return activeRange_; }

  std::int32_t sourceOffset = 0;
  Span trimming;
  std::int32_t matchFrame = 0;
  std::vector<std::string> frameFiles;
  FrameSize frameSize;
  ::AlphaInterpretation alphaInterpretation = ::AlphaInterpretation::Premultiplied;
  ::Alignment alignment = ::Alignment::TopLeft;
  Affine initialTransform;

 private:
  // The document's map, the view and the property editor follow a change of the time line.
  void TimeLineChanged(void (TW::Overlay::EventListener::*slot)());
  // The view and the property editor follow a change of the placement or the alpha.
  void LookChanged();

  CompositionDocument& document_;
  TWOverlayInterface overlayInterface_{*this};
  Span activeRange_;
  std::vector<Affine> transformCache_;
  // Entry i is computed when its stamp is the current generation; a new generation empties the
  // whole cache at once.
  std::vector<std::uint64_t> computedStamps_;
  std::uint64_t generation_ = 1;
};
