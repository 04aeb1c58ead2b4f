#pragma once
// Little-endian binary streams, the codecs' way to files. Both arm exceptions on the bad and fail
// states at construction, so a file that does not open, a short read or a failed write raises the
// stream library's std::ios_base::failure instead of leaving a flag that someone must test.
//
//   xtd::bistream in(file_name);       // raises when the file does not open
//   auto width = in.read_le<std::int32_t>();
//
// An output stream opened on a file name writes a temporary file beside it and puts it in place
// only when close() succeeds, so a failed write never leaves a half-written file behind.

#include <cstdint>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>

#include "platform/files/replacing_file.h"

namespace xtd {

template <class Char, class Traits = std::char_traits<Char>>
class basic_bistream : public std::basic_istream<Char, Traits> {
  static_assert(sizeof(Char) == 1, "binary streams move bytes");
  using base = std::basic_istream<Char, Traits>;

 public:
  // Over a buffer that the caller keeps alive, for instance a string buffer in tests.
  explicit basic_bistream(std::basic_streambuf<Char, Traits>* buffer) : base(buffer) { arm(); }

  // Over the file, opened for binary input.
  explicit basic_bistream(const std::string& file_name) : base(nullptr) {
    this->init(&file_);
    arm();
    if (file_.open(file_name, std::ios::in | std::ios::binary) == nullptr) this->setstate(std::ios::failbit);
  }

  template <class T>
  T read_le() {
    static_assert(std::is_integral_v<T>);
    unsigned char bytes[sizeof(T)] = {};
    read_bytes(bytes, sizeof(T));
    std::make_unsigned_t<T> value = 0;
    for (std::size_t i = sizeof(T); i-- > 0;) value = static_cast<decltype(value)>((value << 8) | bytes[i]);
    return static_cast<T>(value);
  }

  // Straight from the buffer: the codecs read many small pieces (run-length packets), and the
  // stream raises on the first short read, so there is no state to check between them.
  void read_bytes(void* target, std::size_t count) {
    auto* buffer = this->rdbuf();
    if (count <= 8) {  // a pixel or a field: byte by byte from the buffer, without a call per piece
      auto* out = static_cast<Char*>(target);
      for (std::size_t i = 0; i < count; ++i) {
        const auto c = buffer->sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) return this->setstate(std::ios::eofbit | std::ios::failbit);
        out[i] = Traits::to_char_type(c);
      }
      return;
    }
    const auto wanted = static_cast<std::streamsize>(count);
    if (buffer->sgetn(static_cast<Char*>(target), wanted) != wanted) this->setstate(std::ios::eofbit | std::ios::failbit);
  }

 private:
  void arm() { this->exceptions(std::ios::badbit | std::ios::failbit); }
  std::basic_filebuf<Char, Traits> file_;
};

template <class Char, class Traits = std::char_traits<Char>>
class basic_bostream : public std::basic_ostream<Char, Traits> {
  static_assert(sizeof(Char) == 1, "binary streams move bytes");
  using base = std::basic_ostream<Char, Traits>;

 public:
  explicit basic_bostream(std::basic_streambuf<Char, Traits>* buffer) : base(buffer) { arm(); }

  // Creates or replaces the file; the new content takes the file's place at close().
  explicit basic_bostream(const std::string& file_name) : base(nullptr), target_(std::in_place, file_name) {
    this->init(&file_);
    arm();
    if (file_.open(target_->write_path(), std::ios::out | std::ios::trunc | std::ios::binary) == nullptr)
      this->setstate(std::ios::failbit);
  }

  template <class T>
  basic_bostream& write_le(T value) {
    static_assert(std::is_integral_v<T>);
    unsigned char bytes[sizeof(T)];
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      bytes[i] = static_cast<unsigned char>(bits & 0xFFu);
      bits = static_cast<decltype(bits)>(bits >> 8);
    }
    this->write(reinterpret_cast<const Char*>(bytes), sizeof(T));
    return *this;
  }

  void write_bytes(const void* source, std::size_t count) {
    this->write(static_cast<const Char*>(source), static_cast<std::streamsize>(count));
  }

  // Flushes and closes the file and puts it in place; a failure raises and leaves an old file whole.
  void close() {
    if (!file_.is_open()) {
      this->flush();
      return;
    }
    if (file_.close() == nullptr) this->setstate(std::ios::failbit);
    target_->commit();
  }

 private:
  void arm() { this->exceptions(std::ios::badbit | std::ios::failbit); }
  std::optional<files::replacing_file> target_;  // none over a caller's buffer
  std::basic_filebuf<Char, Traits> file_;
};

using bistream = basic_bistream<char>;
using bostream = basic_bostream<char>;

}  // namespace xtd
