#pragma once
#include <cstdint>
#include <vector>

#include "core/archive.h"
#include "model/types/affine.h"
#include "model/types/enumerations.h"

// The overlay's motion as one record: the payload of the "Transformations" message, the first
// part of the Project payload and the input of the export models.
struct TransformationsPayload {
  using Affine = types::basic_affine<double>;

  // An empty record whose transforms are its own list, as a reader fills it.
  TransformationsPayload() = default;
  // Refers to the sender's list without copying it: the list must outlive the record's use.
  TransformationsPayload(std::int32_t first, const std::vector<Affine>& transform_list,
                         const Affine& initial, float inaccuracy, TaskType task_type,
                         ExportModel model) {
    Set(first, transform_list, initial, inaccuracy, task_type, model);
  }

  // A temporary list would be gone before the record is used.
  TransformationsPayload(std::int32_t, std::vector<Affine>&&, const Affine&, float, TaskType,
                         ExportModel) = delete;
  // The transforms pointer may point at the record's own list, which a copy would not carry.
  TransformationsPayload(const TransformationsPayload&) = delete;
  TransformationsPayload& operator=(const TransformationsPayload&) = delete;

  void Set(std::int32_t first_frame, const std::vector<Affine>& transform_list,
           const Affine& initial, float inaccuracy, TaskType task_type, ExportModel model) {
    transforms = &transform_list;
    initial_transform = initial;
    export_inaccuracy = inaccuracy;
    task = task_type;
    export_model = model;
    first = first_frame;
  }

  void Set(std::int32_t, std::vector<Affine>&&, const Affine&, float, TaskType,
           ExportModel) = delete;

  // Element i is the transform of composition frame first + i.
  const std::vector<Affine>* transforms = &own_transforms;
  std::vector<Affine> own_transforms;
  Affine initial_transform;
  float export_inaccuracy = 0;  // tolerated error in pixels
  TaskType task = TaskType::MotionTracking;
  ExportModel export_model = ExportModel::Auto;
  std::int32_t first = 0;  // composition frame of the first transform
};

// On the message's root: "first" (default 0), "InitialTransform" (default the identity), one
// "Transform" per frame, "ExportInaccuracy" (default 0), "Task" (default "Tracking") and
// "ExportModel" (default "Auto"). Loading points the transforms at the record's own list.
xml::archive& SerializeTransformations(xml::archive& ar, TransformationsPayload& payload);
