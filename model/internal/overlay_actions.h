#pragma once
// The undoable changes of the overlay: importing, clearing, and one value each for its offset,
// trimming, match frame, placement, alignment and alpha interpretation.
#include <string>
#include <vector>

#include "model/internal/change_value_action.h"
#include "model/types/affine.h"
#include "model/types/enumerations.h"
#include "model/types/span.h"

class OverlayData;

template <class T, class Value = T>
class OverlayValueAction : public BasicChangeValueAction<T, Value> {
 public:
  OverlayValueAction(OverlayData& overlay, Value value, std::string name)
      : BasicChangeValueAction<T, Value>(value, std::move(name)), overlay_(overlay) {}

 protected:
  OverlayData& overlay_;
};

class OverlayOffsetAction final : public OverlayValueAction<int> {
 public:
  OverlayOffsetAction(OverlayData& overlay, int value) : OverlayValueAction(overlay, value, "Change Offset") {}

 private:
  int Current() override;
  void Apply(int value) override;
};

class OverlayTrimmingAction final : public OverlayValueAction<Span> {
 public:
  OverlayTrimmingAction(OverlayData& overlay, Span value) : OverlayValueAction(overlay, value, "Trim Overlay") {}

 private:
  Span Current() override;
  void Apply(Span value) override;
};

class OverlayMatchAction final : public OverlayValueAction<int> {
 public:
  OverlayMatchAction(OverlayData& overlay, int value) : OverlayValueAction(overlay, value, "Change Match Frame") {}

 private:
  int Current() override;
  void Apply(int value) override;
};

class OverlayTransformAction final
    : public OverlayValueAction<types::basic_affine<double>, const types::basic_affine<double>&> {
 public:
  OverlayTransformAction(OverlayData& overlay, const types::basic_affine<double>& value)
      : OverlayValueAction(overlay, value, "Change Transformation") {}

 private:
  const types::basic_affine<double>& Current() override;
  void Apply(const types::basic_affine<double>& value) override;
};

// Undo also gives back the placement of before, which the alignment replaced.
class OverlayAlignmentAction final : public OverlayValueAction<Alignment> {
 public:
  OverlayAlignmentAction(OverlayData& overlay, Alignment value)
      : OverlayValueAction(overlay, value, "Change Alignment") {}
  bool Do() override;
  void Undo() override;

 private:
  Alignment Current() override;
  void Apply(Alignment value) override;
  types::basic_affine<double> placement_;
};

class OverlayAlphaAction final : public OverlayValueAction<AlphaInterpretation> {
 public:
  OverlayAlphaAction(OverlayData& overlay, AlphaInterpretation value)
      : OverlayValueAction(overlay, value, "Change Alpha") {}

 private:
  AlphaInterpretation Current() override;
  void Apply(AlphaInterpretation value) override;
};

// Removes a loaded overlay; undo loads its files again and restores its settings.
class OverlayClearAction final : public Action {
 public:
  explicit OverlayClearAction(OverlayData& overlay) : overlay_(overlay) {}
  bool Do() override;
  void Undo() override;
  std::string Name() override { return "Clear Overlay"; }

 private:
  OverlayData& overlay_;
  std::vector<std::string> files_;
  int sourceOffset_ = 0;
  Span trimming_;
  int matchFrame_ = 0;
  Span activeRange_;
  types::basic_affine<double> initialTransform_;
  AlphaInterpretation alphaInterpretation_ = AlphaInterpretation::Premultiplied;
  bool selected_ = false;
};

// Replaces the overlay by the files. The files are examined before the previous overlay is
// cleared, so an import that is declined, refused or fails leaves that overlay as it was.
class OverlayImportAction final : public Action {
 public:
  OverlayImportAction(OverlayData& overlay, std::vector<std::string> files);
  bool Do() override;
  void Undo() override;
  std::string Name() override { return "Load Overlay"; }

 private:
  OverlayData& overlay_;
  std::vector<std::string> files_;
  bool previousCleared_ = false;
  OverlayClearAction clear_;
  // Only the first execution asks about a missing alpha channel.
  bool loadedOnce_ = false;
};
