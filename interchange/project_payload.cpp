#include "interchange/project_payload.h"

#include "core/path.h"
#include "interchange/footage.h"
#include "interchange/internal/payload_lists.h"
#include "interchange/value_serializers.h"

ProjectPayload::ProjectPayload(const std::string& name, FrameSize frame_size, std::uint32_t frame_rate,
                               PixelAspectRatio pixel_aspect, const std::vector<std::string>& underlay_files,
                               const std::vector<std::string>& overlay_files, std::int32_t overlay_source_offset,
                               Span overlay_trimming, std::int32_t first,
                               const std::vector<TransformationsPayload::Affine>& transform_list,
                               const TransformationsPayload::Affine& initial, float inaccuracy, TaskType task,
                               ExportModel model)
    : transformations(first, transform_list, initial, inaccuracy, task, model),
      name(name),
      frame_size(frame_size),
      frame_rate(frame_rate),
      pixel_aspect(pixel_aspect),
      underlay_files(&underlay_files),
      overlay(this, overlay_files, overlay_source_offset, overlay_trimming) {}

std::size_t ProjectOverlay::FrameCount() const {
  return files->size() == 1 ? owner->underlay_files->size() : files->size();
}

xml::archive& SerializeProjectOverlay(xml::archive& ar, ProjectOverlay& overlay) {
  auto& files = payload_list(ar, overlay.files, overlay.own_files);
  xml::serialize_attribute_or<std::int32_t>(ar, "SourceOffset", overlay.source_offset, 0);
  FootageReference footage(&files, overlay.owner->base_path);
  SerializeFootage(ar, footage);
  const Span whole{0, static_cast<std::int32_t>(overlay.FrameCount())};
  xml::serialize_child_or(ar, "Trimming", overlay.trimming, whole);
  return ar;
}

xml::archive& SerializeProjectPayload(xml::archive& ar, ProjectPayload& payload) {
  SerializeTransformations(ar, payload.transformations);
  auto& underlay_files = payload_list(ar, payload.underlay_files, payload.own_underlay_files);
  xml::serialize_child(ar, "Dim", payload.frame_size);
  xml::serialize_attribute_or<std::uint32_t>(ar, "Framerate", payload.frame_rate, 30);
  xml::serialize_child_or(ar, "PixelAspectRatio", payload.pixel_aspect, PixelAspectRatio{});
  FootageReference underlay(&underlay_files, payload.base_path);
  xml::serialize_child(ar, "Underlay", underlay);
  xml::serialize_attribute_or(ar, "Name", payload.name, file_base_name(payload.base_path));
  xml::serialize_child(ar, "Overlay", payload.overlay);
  return ar;
}
