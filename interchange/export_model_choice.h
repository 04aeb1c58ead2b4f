#pragma once
#include <cstdint>
#include <memory>

#include "interchange/keyframe_producer.h"
#include "interchange/transformations_payload.h"

// The producer of a named model; null for "Auto" and for values outside the table.
std::unique_ptr<KeyframeProducer> make_export_model(ExportModel model);

// The record's model, or for "Auto" the first of Translation, Rigid and Rigid & Scale whose
// approximation keeps the frame corners of every motion it would write within the export
// inaccuracy, else the mixed affine model. Width and height are the frame size of the sink.
std::unique_ptr<KeyframeProducer> choose_export_model(const TransformationsPayload& record,
                                                      std::int32_t width, std::int32_t height);
