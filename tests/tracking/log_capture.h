// Catches what the engine writes to std::clog while the object lives.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

class CaptureLog {
 public:
  CaptureLog() : old_(std::clog.rdbuf(sink_.rdbuf())) {}
  ~CaptureLog() { std::clog.rdbuf(old_); }
  CaptureLog(const CaptureLog&) = delete;
  CaptureLog& operator=(const CaptureLog&) = delete;
  std::string Text() const { return sink_.str(); }

 private:
  std::ostringstream sink_;
  std::streambuf* old_;
};
