#include "tracking/debug_log.h"

#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string_view>

namespace {

// Passes every write on to its target under its lock; unbuffered, so that a switch of target
// never strands characters in between.
class SwitchingBuf : public std::streambuf {
 public:
  // Installs itself in the standard log stream (again, when someone replaced it meanwhile) and
  // makes `target` the target; gives the one it replaces.
  std::streambuf* Switch(std::streambuf* target) {
    std::lock_guard guard(lock_);
    if (std::clog.rdbuf() != this) target_ = std::clog.rdbuf(this);
    std::streambuf* previous = target_;
    target_ = target;
    return previous;
  }
  // Gives the old target back, unless the stream's buffer was replaced meanwhile.
  void Restore(std::streambuf* previous) {
    std::lock_guard guard(lock_);
    target_ = previous;
  }

 protected:
  int_type overflow(int_type c) override {
    std::lock_guard guard(lock_);
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    return target_ != nullptr ? target_->sputc(traits_type::to_char_type(c)) : c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::lock_guard guard(lock_);
    return target_ != nullptr ? target_->sputn(s, n) : n;
  }
  int sync() override {
    std::lock_guard guard(lock_);
    return target_ != nullptr ? target_->pubsync() : 0;
  }

 private:
  std::mutex lock_;
  std::streambuf* target_ = nullptr;
};

SwitchingBuf& log_switch() {
  static SwitchingBuf instance;
  return instance;
}

// Takes every character and keeps none.
class DiscardingBuf : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::ofstream& table() {
  static std::ofstream stream;
  return stream;
}

}  // namespace

void RouteDebugOutput() {
  const char* asked = std::getenv("TW_DEBUG_OUTPUT");
  if (asked != nullptr && std::string_view(asked) == "1") return;
  static DiscardingBuf nowhere;
  std::clog.rdbuf(&nowhere);
}

std::string debug_directory() {
  const char* value = std::getenv("TW_DEBUG_DIR");
  if (value == nullptr || *value == '\0') return {};
  std::string dir(value);
  if (dir.back() != '/' && dir.back() != '\\') dir += '/';
  return dir;
}

std::ostream& discrepancy_table() { return table(); }

void open_discrepancy_table() {
  const std::string dir = debug_directory();
  if (dir.empty()) return;
  std::ofstream& t = table();
  t.clear();
  t.open(dir + "Discrepancy.txt", std::ios::out | std::ios::trunc);
  t << "Frame\tsqr(Discr)\tStrange\n";
}

void close_discrepancy_table() {
  std::ofstream& t = table();
  if (t.rdbuf()->close() == nullptr) t.setstate(std::ios::failbit);
}

LogFileBuf::LogFileBuf(const char* path) {
  if (path == nullptr) return;
  file_.open(path, std::ios::out | std::ios::trunc);
  previous_ = log_switch().Switch(&file_);
  installed_ = true;
}

LogFileBuf::~LogFileBuf() {
  if (installed_) log_switch().Restore(previous_);
  file_.close();
}
