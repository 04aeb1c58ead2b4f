#include "interchange/footage_payload.h"

#include "interchange/footage.h"
#include "interchange/internal/payload_lists.h"
#include "interchange/value_serializers.h"

xml::archive& SerializeFootagePayload(xml::archive& ar, FootagePayload& payload) {
  FootageReference footage(&payload_list(ar, payload.files, payload.own_files), {});
  SerializeFootage(ar, footage);
  xml::serialize_attribute_or<std::uint32_t>(ar, "Framerate", payload.frame_rate, 30);
  xml::serialize_child_or(ar, "PixelAspectRatio", payload.pixel_aspect, PixelAspectRatio{});
  xml::serialize_attribute_or<std::int32_t>(ar, "StartFrame", payload.start_frame, 0);
  return ar;
}
