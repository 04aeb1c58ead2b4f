#pragma once
// The payload of "Project" messages: the composition as After Effects imports it. It shares the
// names and forms of the project file for every entry the two have in common, so a project file
// reads as this payload when the base path is set to the file's path.
#include <cstdint>
#include <string>
#include <vector>

#include "core/archive.h"
#include "interchange/transformations_payload.h"
#include "model/types/frame_size.h"
#include "model/types/pixel_aspect_ratio.h"
#include "model/types/span.h"

struct ProjectPayload;

// The overlay part: its frame files, where overlay frame 0 sits, and its trimming.
struct ProjectOverlay {
  // An empty overlay whose files are its own list, as a reader fills it.
  explicit ProjectOverlay(const ProjectPayload* owner) : owner(owner) {}
  ProjectOverlay(const ProjectPayload* owner, const std::vector<std::string>& file_list,
                 std::int32_t offset, Span trim)
      : owner(owner), files(&file_list), source_offset(offset), trimming(trim) {}
  ProjectOverlay(const ProjectOverlay&) = delete;
  ProjectOverlay& operator=(const ProjectOverlay&) = delete;

  // The number of overlay files; a still (one file) lasts as long as the composition.
  std::size_t FrameCount() const;

  const ProjectPayload* owner;
  std::vector<std::string> own_files;
  const std::vector<std::string>* files = &own_files;
  std::int32_t source_offset = 0;  // composition frame at which overlay frame 0 sits
  Span trimming;                   // in overlay frames
};

struct ProjectPayload {
  // An empty record, as a reader fills it; set `base_path` to read a project file.
  ProjectPayload() = default;
  // Refers to the three lists without copying them: they must outlive the record's use.
  ProjectPayload(const std::string& name, FrameSize frame_size, std::uint32_t frame_rate,
                 PixelAspectRatio pixel_aspect, const std::vector<std::string>& underlay_files,
                 const std::vector<std::string>& overlay_files, std::int32_t overlay_source_offset,
                 Span overlay_trimming, std::int32_t first,
                 const std::vector<TransformationsPayload::Affine>& transform_list,
                 const TransformationsPayload::Affine& initial, float inaccuracy, TaskType task,
                 ExportModel model);
  // The record points into itself, which a copy would not carry.
  ProjectPayload(const ProjectPayload&) = delete;
  ProjectPayload& operator=(const ProjectPayload&) = delete;

  TransformationsPayload transformations;
  std::string name;  // the project file's name without folder and extension
  FrameSize frame_size;
  std::uint32_t frame_rate = 30;
  PixelAspectRatio pixel_aspect;
  std::vector<std::string> own_underlay_files;
  const std::vector<std::string>* underlay_files = &own_underlay_files;
  ProjectOverlay overlay{this};
  // A project file against whose folder footage paths resolve and whose name is the default
  // name; empty in messages.
  std::string base_path;
};

// On the message's root: the transformations part, then "Dim", "Framerate", "PixelAspectRatio",
// "Underlay", "Name" and "Overlay".
xml::archive& SerializeProjectPayload(xml::archive& ar, ProjectPayload& payload);
// The "Overlay" element's contents: "SourceOffset", the footage, "Trimming" (default the whole
// overlay).
xml::archive& SerializeProjectOverlay(xml::archive& ar, ProjectOverlay& overlay);

namespace xml {
inline void serialize_body(archive& ar, ProjectOverlay& overlay) { SerializeProjectOverlay(ar, overlay); }
}  // namespace xml
