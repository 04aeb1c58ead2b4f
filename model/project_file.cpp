#include "model/internal/project_file.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/message_box.h"
#include "image/image_header.h"
#include "interchange/file_words.h"
#include "interchange/footage.h"
#include "interchange/transformations_payload.h"
#include "interchange/value_serializers.h"
#include "model/composition_document.h"

namespace {

using Affine = types::basic_affine<double>;

// Limits as the document's setters keep them: a frame index into the frame list (-1 when there
// is none), the work area ordered and never empty, the trimming inside the overlay.
int LimitedFrame(int frame, int n) { return std::min(std::max(frame, 0), n - 1); }

Span LimitedWorkArea(Span area, int n) {
  if (n == 0) return {0, 0};
  const int first = LimitedFrame(area.first, n);
  return {first, std::max(std::clamp(area.last, 1, n), first + 1)};
}

Span LimitedTrimming(Span trimming, int n) {
  const int last = std::max(trimming.last, trimming.first);
  return {std::clamp(trimming.first, 0, n), std::clamp(last, 0, n)};
}

// The visible part of the overlay at most touches the composition of n frames.
int LimitedSourceOffset(int offset, Span trimming, int n) { return std::clamp(offset, -trimming.last, n - trimming.first); }

// Values that nothing downstream can work with take the file's default, or the bound the
// property editor keeps a typed value in: a frame rate of 0, a ratio of no positive width or
// height, an inaccuracy outside 0 .. 10. Every other value stays as stored.
void DefaultUnusableSettings(CompositionDocument& document) {
  CompositionSettings& stored = document.StoredSettings();
  if (stored.framerate == 0) stored.framerate = 30;
  if (stored.pixelAspect.num <= 0 || stored.pixelAspect.den == 0) stored.pixelAspect = PixelAspectRatio{};
  const float inaccuracy = stored.exportInaccuracy;
  stored.exportInaccuracy = std::isnan(inaccuracy) ? 0.0f : std::clamp(inaccuracy, 0.0f, 10.0f);
}

// The stored size is checked against the first frame's header before any mask of that size is
// decoded; a frame whose header cannot be read is left to the loader.
void CheckFrameSize(const CompositionDocument& document) {
  if (document.FrameFiles().empty()) return;
  const std::string& first = document.FrameFiles().front();
  const std::optional<FrameSize> header = img::image_header_size(first);
  if (!header || *header == document.FrameSize()) return;
  const auto pair = [](FrameSize size) { return "(" + std::to_string(size.width) + ", " + std::to_string(size.height) + ")"; };
  throw std::runtime_error("Dim " + pair(document.FrameSize()) + " is not the size " + pair(*header) +
                           " of the first frame\n" + first);
}

// A failure while reading or attaching a segment names the segment (counted from 1 in file
// order) on a line of its own.
template <class Step>
void ForSegment(int index, Step&& step) {
  try {
    step();
  } catch (const std::exception& failure) {
    throw std::runtime_error(std::string(failure.what()) + "\nin segment " + std::to_string(index + 1));
  }
}

void SerializeOverlayRows(xml::archive& ar, OverlayData& overlay) {
  xml::serialize_attribute_or<std::int32_t>(ar, "SourceOffset", overlay.sourceOffset, 0);
  FootageReference footage(&overlay.frameFiles, overlay.Document().ProjectPath());
  SerializeFootage(ar, footage);
  xml::serialize_child_or(ar, "Trimming", overlay.trimming, Span{0, overlay.FrameCount()});
  xml::serialize_attribute_or<std::int32_t>(ar, "Match", overlay.matchFrame, 0);
  xml::serialize_child_or(ar, "Dim", overlay.frameSize, FrameSize{});
  xml::serialize_attribute_or(ar, "AlphaInterpretation", overlay.alphaInterpretation,
                              AlphaInterpretation::Premultiplied);
  xml::serialize_attribute_or(ar, "Alignment", overlay.alignment, Alignment::None);
}

void SerializeSettings(xml::archive& ar, CompositionDocument& document) {
  CompositionSettings& stored = document.StoredSettings();
  xml::serialize_child(ar, "WorkArea", stored.workArea);
  xml::serialize_attribute(ar, "CurrentTime", stored.currentFrame);
  xml::serialize_attribute(ar, "PreviewTime", stored.shownFrame);
  xml::serialize_attribute(ar, "OverlayActive", stored.overlaySelected);
  xml::serialize_attribute(ar, "ActiveSegment", stored.activeSegment);
  xml::serialize_child(ar, "Dim", stored.frameSize);
  xml::serialize_attribute_or<std::uint32_t>(ar, "Framerate", stored.framerate, 30);
  xml::serialize_child_or(ar, "PixelAspectRatio", stored.pixelAspect, PixelAspectRatio{});
  xml::serialize_attribute_or<std::int32_t>(ar, "StartFrame", stored.startFrame, 0);
  xml::serialize_attribute_or(ar, "ExportInaccuracy", stored.exportInaccuracy, 0.0f);
  xml::serialize_attribute_or(ar, "Task", stored.task, TaskType::MotionTracking);
  xml::serialize_attribute_or(ar, "ExportModel", stored.exportModel, ExportModel::Auto);
  if (ar.loading) DefaultUnusableSettings(document);
}

// Read into a list of their own first: the document takes them once all are read, and a
// failure part-way frees those made so far.
void SerializeSegments(xml::archive& ar, CompositionDocument& document) {
  if (!ar.loading) {
    for (int i = 0; i < document.SegmentCount(); ++i) {
      xml::serialize_child(ar, "Segment", document.SegmentAt(i),
                           [](xml::archive& a, TWSegment& segment) { SerializeSegment(a, segment); });
    }
    return;
  }
  std::vector<std::unique_ptr<TWSegment>> segments;
  int index = 0;
  xml::serialize_children(ar, "Segment", segments, [&](xml::archive& a, std::unique_ptr<TWSegment>& entry) {
    entry = std::make_unique<TWSegment>();
    ForSegment(index++, [&] { SerializeSegment(a, *entry, &document.FrameSize()); });
  });
  for (auto& segment : segments) document.InsertSegment(document.SegmentCount(), std::move(segment));
}

void SerializeOverlayMotion(xml::archive& ar, OverlayData& overlay) {
  TransformationsPayload motion;
  std::vector<Affine> transforms;
  if (!ar.loading) {
    overlay.GetTransformations(motion);
    transforms = *motion.transforms;
  }
  xml::serialize_attribute_or<std::int32_t>(ar, "first", motion.first, 0);
  xml::serialize_child_or(ar, "InitialTransform", overlay.initialTransform, types::identity<double>());
  xml::serialize_children(ar, "Transform", transforms);
  if (ar.loading) overlay.SetLoadedTransforms(motion.first, std::move(transforms));
}

void LimitLoadedValues(CompositionDocument& document) {
  CompositionSettings& stored = document.StoredSettings();
  const int n = document.FrameCount();
  stored.workArea = LimitedWorkArea(stored.workArea, n);
  stored.currentFrame = LimitedFrame(stored.currentFrame, n);
  stored.shownFrame = LimitedFrame(stored.shownFrame, n);
  stored.activeSegment = std::clamp(stored.activeSegment, -1, document.SegmentCount() - 1);
  for (int i = 0; i < document.SegmentCount(); ++i) ForSegment(i, [&] { document.SegmentAt(i).AttachToDocument(&document); });
}

}  // namespace

xml::archive& SerializeOverlay(xml::archive& ar, OverlayData& overlay) {
  CompositionDocument& document = overlay.Document();
  try {
    SerializeOverlayRows(ar, overlay);
  } catch (const std::exception& failure) {
    if (!ar.loading) throw;
    const std::string question =
        std::string("Overlay loading error:\n") + failure.what() + "\n\nOpen project without overlay?";
    if (ErrorBox(question, BoxButtons::ok_cancel) == BoxAnswer::cancel) throw std::runtime_error("operation canceled");
    overlay.Reset();
    document.StoredSettings().overlaySelected = false;
    return ar;
  }
  if (ar.loading) {
    const int n = document.FrameCount();
    overlay.matchFrame = LimitedFrame(overlay.matchFrame, n);
    overlay.trimming = LimitedTrimming(overlay.trimming, overlay.FrameCount());
    overlay.sourceOffset = LimitedSourceOffset(overlay.sourceOffset, overlay.trimming, n);
  }
  return ar;
}

xml::archive& SerializeComposition(xml::archive& ar, CompositionDocument& document) {
  OverlayData& overlay = document.Overlay();
  if (!ar.loading) overlay.ComputeAllTransforms();
  SerializeSettings(ar, document);
  FootageReference underlay(&document.StoredFrameFiles(), document.ProjectPath());
  xml::serialize_child(ar, "Underlay", underlay);
  if (ar.loading) CheckFrameSize(document);
  xml::serialize_child(ar, "Overlay", overlay, SerializeOverlay);
  SerializeSegments(ar, document);
  if (!ar.loading || !overlay.IsEmpty()) SerializeOverlayMotion(ar, overlay);
  if (ar.loading) LimitLoadedValues(document);
  return ar;
}
