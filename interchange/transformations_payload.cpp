#include "interchange/transformations_payload.h"

#include "interchange/file_words.h"
#include "interchange/internal/payload_lists.h"

xml::archive& SerializeTransformations(xml::archive& ar, TransformationsPayload& payload) {
  auto& transforms = payload_list(ar, payload.transforms, payload.own_transforms);
  xml::serialize_attribute_or<std::int32_t>(ar, "first", payload.first, 0);
  xml::serialize_child_or(ar, "InitialTransform", payload.initial_transform, types::identity<double>());
  xml::serialize_children(ar, "Transform", transforms);
  xml::serialize_attribute_or(ar, "ExportInaccuracy", payload.export_inaccuracy, 0.0f);
  xml::serialize_attribute_or(ar, "Task", payload.task, TaskType::MotionTracking);
  xml::serialize_attribute_or(ar, "ExportModel", payload.export_model, ExportModel::Auto);
  return ar;
}
