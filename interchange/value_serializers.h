#pragma once
// The bodies of the value records that project files and payloads store as child elements, for
// xml::serialize_child and its siblings.
#include "core/archive.h"
#include "model/types/frame_size.h"
#include "model/types/pixel_aspect_ratio.h"
#include "model/types/span.h"

namespace xml {

// "first" and "last", each written only when nonzero; missing, 0.
void serialize_body(archive& ar, Span& span);
// "sx" and "sy", each written only when nonzero; missing, 0.
void serialize_body(archive& ar, FrameSize& size);
// "num" and "den", both always written and both required.
void serialize_body(archive& ar, PixelAspectRatio& ratio);

}  // namespace xml
