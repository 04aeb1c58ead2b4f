#include "image/internal/stream_adapters.h"

namespace {

using gdiplus::HResult;
using gdiplus::SeekOrigin;

std::ios::seekdir direction(SeekOrigin origin) {
  switch (origin) {
    case SeekOrigin::Current: return std::ios::cur;
    case SeekOrigin::End: return std::ios::end;
    default: return std::ios::beg;
  }
}

// The offset of a seek: the low 32 bits, as a signed value.
std::streamoff low_32_bits(std::int64_t offset) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(offset)); }

HResult query(gdiplus::Stream* self, gdiplus::InterfaceId id, void** object) {
  if (object == nullptr) return gdiplus::E_NOINTERFACE;
  if (id == gdiplus::InterfaceId::Other) {
    *object = nullptr;
    return gdiplus::E_NOINTERFACE;
  }
  *object = self;
  return gdiplus::S_OK;
}

void stat_of_stream(gdiplus::StreamStat* stat, std::uint64_t size) {
  *stat = {};
  stat->type = gdiplus::STGTY_STREAM;
  stat->mode = 1;
  stat->size = size;
}

}  // namespace

HResult InputStreamAdapter::QueryInterface(gdiplus::InterfaceId id, void** object) { return query(this, id, object); }

HResult InputStreamAdapter::Read(void* buffer, std::uint32_t count, std::uint32_t* done) {
  stream->read(static_cast<char*>(buffer), count);
  const auto got = static_cast<std::uint32_t>(stream->gcount());
  if (done != nullptr) *done = got;
  if (stream->bad()) return gdiplus::E_FAIL;
  return got == count ? gdiplus::S_OK : gdiplus::S_FALSE;
}

HResult InputStreamAdapter::Seek(std::int64_t offset, SeekOrigin origin, std::uint64_t* new_position) {
  if (!stream->bad()) stream->clear();
  stream->seekg(low_32_bits(offset), direction(origin));
  const std::streamoff position = stream->fail() ? std::streamoff{-1} : std::streamoff{stream->tellg()};
  if (new_position != nullptr) *new_position = static_cast<std::uint64_t>(std::int64_t{position});
  return position < 0 ? gdiplus::E_FAIL : gdiplus::S_OK;
}

HResult InputStreamAdapter::Stat(gdiplus::StreamStat* stat, std::uint32_t) {
  if (stat == nullptr) return gdiplus::E_FAIL;
  if (!stream->bad()) stream->clear();
  const std::streampos here = stream->tellg();
  stream->seekg(0, std::ios::end);
  const std::streampos end = stream->tellg();
  stream->seekg(here);
  if (stream->fail() || here < 0 || end < 0) return gdiplus::E_FAIL;
  stat_of_stream(stat, static_cast<std::uint64_t>(std::streamoff{end}));
  return gdiplus::S_OK;
}

HResult OutputStreamAdapter::QueryInterface(gdiplus::InterfaceId id, void** object) { return query(this, id, object); }

HResult OutputStreamAdapter::Write(const void* buffer, std::uint32_t count, std::uint32_t* done) {
  stream->write(static_cast<const char*>(buffer), count);
  if (done != nullptr) *done = count;
  return gdiplus::S_OK;
}

HResult OutputStreamAdapter::Seek(std::int64_t offset, SeekOrigin origin, std::uint64_t* new_position) {
  std::streamoff position = -1;
  if (stream->rdbuf() != nullptr && stream->good())
    position = stream->rdbuf()->pubseekoff(low_32_bits(offset), direction(origin), std::ios::out);
  if (new_position != nullptr) *new_position = static_cast<std::uint64_t>(std::int64_t{position});
  return gdiplus::S_OK;
}

HResult OutputStreamAdapter::Stat(gdiplus::StreamStat* stat, std::uint32_t) {
  if (stat == nullptr) return gdiplus::E_FAIL;
  stat_of_stream(stat, 0);
  return gdiplus::S_OK;
}
