#pragma once
// The COM-style stream through which the imaging layer reads encoded files and writes them: the
// operations of a structured-storage stream, with the results the callers test. Objects are
// owned by whoever made them; the reference counting operations exist for the interface's sake.

#include <cstdint>

namespace gdiplus {

enum HResult : std::int32_t {
  S_OK = 0,
  S_FALSE = 1,
  E_NOTIMPL = -2147467263,      // 0x80004001
  E_NOINTERFACE = -2147467262,  // 0x80004002
  E_FAIL = -2147467259,         // 0x80004005
};

enum class InterfaceId { Unknown, SequentialStream, Stream, Other };
enum class SeekOrigin { Set, Current, End };

constexpr std::uint32_t STGTY_STREAM = 2;

struct StreamStat {
  std::uint32_t type = 0;
  std::uint64_t size = 0;
  std::uint32_t mode = 0;  // access mode
};

class Stream {
 public:
  virtual HResult QueryInterface(InterfaceId id, void** object) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;
  // `done`, when given, receives the number of bytes moved.
  virtual HResult Read(void* buffer, std::uint32_t count, std::uint32_t* done) = 0;
  virtual HResult Write(const void* buffer, std::uint32_t count, std::uint32_t* done) = 0;
  virtual HResult Seek(std::int64_t offset, SeekOrigin origin, std::uint64_t* new_position) = 0;
  virtual HResult SetSize(std::uint64_t size) = 0;
  virtual HResult CopyTo(Stream* target, std::uint64_t count, std::uint64_t* read, std::uint64_t* written) = 0;
  virtual HResult Commit(std::uint32_t flags) = 0;
  virtual HResult Revert() = 0;
  virtual HResult LockRegion(std::uint64_t offset, std::uint64_t count, std::uint32_t type) = 0;
  virtual HResult UnlockRegion(std::uint64_t offset, std::uint64_t count, std::uint32_t type) = 0;
  virtual HResult Stat(StreamStat* stat, std::uint32_t flags) = 0;
  virtual HResult Clone(Stream** copy) = 0;

 protected:
  ~Stream() = default;
};

}  // namespace gdiplus
