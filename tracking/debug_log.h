#pragma once
// The processing thread's debug output, on only while the environment variable TW_DEBUG_DIR names
// a folder: the standard log stream redirected into "Tarnwick.log" and the table
// "Discrepancy.txt", both rewritten for every processed segment.
#include <fstream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

// The debug output (the tracker's log, the threads' error reports) is written to the standard
// log stream, as a debugger would show it; a user's terminal is not the place for it. Unless
// the environment variable TW_DEBUG_OUTPUT is "1", the stream is sent nowhere; the files of
// TW_DEBUG_DIR still get it. The program calls it once, at the start.
void RouteDebugOutput();

// The folder with '/' appended unless it ends in a separator; empty when the variable is unset
// or empty.
std::string debug_directory();

// The process-wide table stream; its writes do nothing while it is not open.
std::ostream& discrepancy_table();
// Truncates and opens the table in the debug folder and writes its header (nothing without a
// folder); a failed open leaves the stream failed.
void open_discrepancy_table();
void close_discrepancy_table();

// While it lives, what any thread writes to the standard log stream goes to the file (lost when
// the file cannot be opened); a null path leaves the stream alone. The stream gets, once, a
// buffer that passes writes on to its target of the moment, and the target is switched and
// written under one lock, so no writer races with the switch.
class LogFileBuf {
 public:
  explicit LogFileBuf(const char* path);
  ~LogFileBuf();
  LogFileBuf(const LogFileBuf&) = delete;
  LogFileBuf& operator=(const LogFileBuf&) = delete;

 private:
  std::filebuf file_;
  std::streambuf* previous_ = nullptr;
  bool installed_ = false;
};
