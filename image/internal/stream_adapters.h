#pragma once
// The imaging layer's stream interface over standard streams, so that images are decoded from
// any input stream and encoded into any output stream. Built on the stack of the call that hands
// them over; they count no references.

#include <istream>
#include <ostream>

#include "platform/gdiplus/stream.h"

// What both adapters answer alike: no reference counts, and none of the operations that the
// codecs never call.
class StreamAdapterBase : public gdiplus::Stream {
 public:
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  gdiplus::HResult SetSize(std::uint64_t) override { return gdiplus::E_NOTIMPL; }
  gdiplus::HResult CopyTo(Stream*, std::uint64_t, std::uint64_t*, std::uint64_t*) override { return gdiplus::E_NOTIMPL; }
  gdiplus::HResult Commit(std::uint32_t) override { return gdiplus::E_NOTIMPL; }
  gdiplus::HResult Revert() override { return gdiplus::E_NOTIMPL; }
  gdiplus::HResult LockRegion(std::uint64_t, std::uint64_t, std::uint32_t) override { return gdiplus::E_NOTIMPL; }
  gdiplus::HResult UnlockRegion(std::uint64_t, std::uint64_t, std::uint32_t) override { return gdiplus::E_NOTIMPL; }
  gdiplus::HResult Clone(Stream**) override { return gdiplus::E_NOTIMPL; }

 protected:
  ~StreamAdapterBase() = default;
};

class InputStreamAdapter final : public StreamAdapterBase {
 public:
  explicit InputStreamAdapter(std::istream& stream) : stream(&stream) {}

  gdiplus::HResult QueryInterface(gdiplus::InterfaceId id, void** object) override;
  // S_OK when every byte asked for came, S_FALSE for a short read, E_FAIL for a failed stream.
  gdiplus::HResult Read(void* buffer, std::uint32_t count, std::uint32_t* done) override;
  gdiplus::HResult Write(const void*, std::uint32_t, std::uint32_t*) override { return gdiplus::S_FALSE; }
  // Clears an end-of-data state first, so that a seek after a short read really moves.
  gdiplus::HResult Seek(std::int64_t offset, gdiplus::SeekOrigin origin, std::uint64_t* new_position) override;
  // The stream's full length; the position is left where it was.
  gdiplus::HResult Stat(gdiplus::StreamStat* stat, std::uint32_t flags) override;

 private:
  std::istream* stream;
};

class OutputStreamAdapter final : public StreamAdapterBase {
 public:
  explicit OutputStreamAdapter(std::ostream& stream) : stream(&stream) {}

  gdiplus::HResult QueryInterface(gdiplus::InterfaceId id, void** object) override;
  gdiplus::HResult Read(void*, std::uint32_t, std::uint32_t*) override { return gdiplus::S_FALSE; }
  // Reports all bytes written; whoever owns the stream checks its state when the save is done.
  gdiplus::HResult Write(const void* buffer, std::uint32_t count, std::uint32_t* done) override;
  gdiplus::HResult Seek(std::int64_t offset, gdiplus::SeekOrigin origin, std::uint64_t* new_position) override;
  gdiplus::HResult Stat(gdiplus::StreamStat* stat, std::uint32_t flags) override;

 private:
  std::ostream* stream;
};
