#pragma once
// The settings of an FFmpeg compressor: described from the encoder's own option table, kept as
// text, saved as "name=value" lines and applied to each encoder context it opens.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vfw/compressor.h"
#include "platform/vfw/internal/ffmpeg_codecs.h"

struct AVCodec;
struct AVCodecContext;

namespace vfw {

class encoder_settings {
 public:
  encoder_settings(const AVCodec& encoder, std::span<const setting> offered);

  const std::vector<option>& options() const { return options_; }
  std::string text() const;
  // Takes "name=value" lines; a name not offered or a value the encoder refuses changes nothing.
  result assign_text(std::string_view text);
  // Takes the values of an edited copy of options(); the same checks as assign_text.
  result assign(const std::vector<option>& edited);
  // False when the context refuses a value.
  bool apply(AVCodecContext& context) const;
  // The quality setting, or default_quality when the compressor has none.
  int quality() const;

 private:
  result assign_values(const std::vector<setting>& values);
  bool accepts(const option& described, const std::string& value) const;

  const AVCodec& encoder_;
  std::vector<option> options_;
};

}  // namespace vfw
