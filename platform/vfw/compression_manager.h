#pragma once
// The compression manager: the installed compressors by index and by handler code. The FFmpeg
// encoders that fit AVI files are installed from the start; tests install scripted ones.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/vfw/compressor.h"

namespace vfw {

enum class open_mode { query, compress };

// An installed compressor: makes an open compressor on request.
class driver {
 public:
  virtual ~driver() = default;
  virtual std::uint32_t handler() const = 0;
  // Null when the compressor cannot be opened.
  virtual std::unique_ptr<compressor> open(open_mode mode) const = 0;
};

// The handler code of the installed compressor at `index` of `type`; nothing past the last one.
std::optional<std::uint32_t> installed_handler(std::uint32_t type, unsigned index);

// Opens the installed compressor of that handler code; null when there is none or it fails.
std::unique_ptr<compressor> open(std::uint32_t type, std::uint32_t handler, open_mode mode);

// Installs a driver ahead of the built-in ones for the object's lifetime (a test seam).
class driver_registration {
 public:
  explicit driver_registration(std::shared_ptr<const driver> installed);
  ~driver_registration();
  driver_registration(const driver_registration&) = delete;
  driver_registration& operator=(const driver_registration&) = delete;

 private:
  std::shared_ptr<const driver> installed_;
};

}  // namespace vfw
