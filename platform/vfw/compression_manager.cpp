#include "platform/vfw/compression_manager.h"

#include <algorithm>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

#include "platform/vfw/internal/dib_compressor.h"
#include "platform/vfw/internal/ffmpeg_compressor.h"

namespace vfw {
namespace {

class dib_driver final : public driver {
 public:
  std::uint32_t handler() const override { return dib_handler; }
  std::unique_ptr<compressor> open(open_mode) const override { return std::make_unique<dib_compressor>(); }
};

class ffmpeg_driver final : public driver {
 public:
  ffmpeg_driver(const ffmpeg_codec& codec, const AVCodec& encoder) : codec_(codec), encoder_(encoder) {}
  std::uint32_t handler() const override { return codec_.handler; }
  std::unique_ptr<compressor> open(open_mode) const override {
    return std::make_unique<ffmpeg_compressor>(codec_, encoder_);
  }

 private:
  const ffmpeg_codec& codec_;
  const AVCodec& encoder_;
};

using driver_list = std::vector<std::shared_ptr<const driver>>;

// Uncompressed first, then every encoder of the table that this FFmpeg build has.
const driver_list& builtin_drivers() {
  static const driver_list drivers = [] {
    // Queries open encoders at sizes some refuse; those refusals are answers, not news.
    av_log_set_level(AV_LOG_FATAL);
    driver_list list{std::make_shared<dib_driver>()};
    for (const ffmpeg_codec& codec : ffmpeg_codecs()) {
      if (const AVCodec* encoder = avcodec_find_encoder_by_name(codec.encoder)) {
        list.push_back(std::make_shared<ffmpeg_driver>(codec, *encoder));
      }
    }
    return list;
  }();
  return drivers;
}

driver_list& registered_drivers() {
  static driver_list drivers;
  return drivers;
}

const driver* driver_at(unsigned index) {
  const driver_list& registered = registered_drivers();
  if (index < registered.size()) return registered[index].get();
  index -= static_cast<unsigned>(registered.size());
  const driver_list& builtin = builtin_drivers();
  return index < builtin.size() ? builtin[index].get() : nullptr;
}

}  // namespace

std::optional<std::uint32_t> installed_handler(std::uint32_t type, unsigned index) {
  const driver* d = type == video_compressor_type ? driver_at(index) : nullptr;
  if (d == nullptr) return std::nullopt;
  return d->handler();
}

std::unique_ptr<compressor> open(std::uint32_t type, std::uint32_t handler, open_mode mode) {
  if (type != video_compressor_type) return nullptr;
  for (unsigned i = 0; const driver* d = driver_at(i); ++i) {
    if (d->handler() == handler) return d->open(mode);
  }
  return nullptr;
}

driver_registration::driver_registration(std::shared_ptr<const driver> installed) : installed_(std::move(installed)) {
  registered_drivers().insert(registered_drivers().begin(), installed_);
}

driver_registration::~driver_registration() {
  driver_list& registered = registered_drivers();
  registered.erase(std::find(registered.begin(), registered.end(), installed_));
}

}  // namespace vfw
