#pragma once
// The payload of "Underlay" and "Overlay" messages: the frame files of a footage, with its frame
// rate, pixel aspect ratio and start frame. Frame files travel as absolute paths; the reader
// resolves each and requires that it exists.
#include <cstdint>
#include <string>
#include <vector>

#include "core/archive.h"
#include "interchange/message.h"
#include "model/types/pixel_aspect_ratio.h"

struct FootagePayload {
  // An empty record whose files are its own list, as a reader fills it.
  explicit FootagePayload(MessageType message_type = MessageType::Underlay) : type(message_type) {}
  // Refers to the sender's list without copying it: the list must outlive the record's use.
  FootagePayload(MessageType message_type, const std::vector<std::string>& file_list, std::uint32_t rate,
                 PixelAspectRatio aspect, std::int32_t start)
      : type(message_type), files(&file_list), frame_rate(rate), pixel_aspect(aspect), start_frame(start) {}
  FootagePayload(MessageType, std::vector<std::string>&&, std::uint32_t, PixelAspectRatio, std::int32_t) = delete;
  // The files pointer may point at the record's own list, which a copy would not carry.
  FootagePayload(const FootagePayload&) = delete;
  FootagePayload& operator=(const FootagePayload&) = delete;

  MessageType type;  // "Underlay" or "Overlay"; the envelope carries it, not the payload
  const std::vector<std::string>* files = &own_files;
  std::vector<std::string> own_files;
  std::uint32_t frame_rate = 30;
  PixelAspectRatio pixel_aspect;
  std::int32_t start_frame = 0;  // the number shown for the first frame
};

// On the message's root: the footage against no base, "Framerate" (default 30),
// "PixelAspectRatio" (default 1:1) and "StartFrame" (default 0).
xml::archive& SerializeFootagePayload(xml::archive& ar, FootagePayload& payload);
