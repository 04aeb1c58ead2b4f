#include "core/fault_report.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/faults/registers.h"
#include "platform/faults/symbols.h"

namespace {

constexpr std::uint32_t foreign_exception_code = 0xE06D7363;
constexpr std::size_t line_size = 1024;
constexpr std::size_t most_stack_lines = 48;
// Room for the reason line, every stack line and the register lines, each with its line break.
constexpr std::size_t report_size = (most_stack_lines + 5) * line_size;

// Text appended up to a fixed capacity; what does not fit is cut, and the text always ends
// with a zero.
class bounded_text {
 public:
  bounded_text(char* data, std::size_t capacity) : data_(data), capacity_(capacity) { data_[0] = '\0'; }
  void append(const char* text) { format("%s", text); }
  void format(const char* pattern, ...) __attribute__((format(printf, 2, 3))) {
    if (length_ + 1 >= capacity_) return;
    va_list arguments;
    va_start(arguments, pattern);
    const int wanted = std::vsnprintf(data_ + length_, capacity_ - length_, pattern, arguments);
    va_end(arguments);
    if (wanted > 0) length_ = std::min(length_ + static_cast<std::size_t>(wanted), capacity_ - 1);
  }
  const char* c_str() const { return data_; }

 private:
  char* data_;
  std::size_t capacity_;
  std::size_t length_ = 0;
};

struct report_buffers {
  char line[line_size];
  char report[report_size];
  std::uintptr_t frames[most_stack_lines];
  char module_name[256];
  char executable_name[256];
};

thread_local std::unique_ptr<report_buffers> buffers;

report_buffers& thread_buffers() {
  if (!buffers) {
    buffers = std::make_unique<report_buffers>();
    buffers->report[0] = '\0';
  }
  return *buffers;
}

struct exception_entry {
  std::uint32_t code;
  const char* name;
};

constexpr exception_entry exception_names[] = {
    {0xC0000005, "EXCEPTION_ACCESS_VIOLATION"},       {0x80000002, "EXCEPTION_DATATYPE_MISALIGNMENT"},
    {0x80000003, "EXCEPTION_BREAKPOINT"},             {0x80000004, "EXCEPTION_SINGLE_STEP"},
    {0xC000008C, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},  {0xC000008D, "EXCEPTION_FLT_DENORMAL_OPERAND"},
    {0xC000008E, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},     {0xC000008F, "EXCEPTION_FLT_INEXACT_RESULT"},
    {0xC0000090, "EXCEPTION_FLT_INVALID_OPERATION"},  {0xC0000091, "EXCEPTION_FLT_OVERFLOW"},
    {0xC0000092, "EXCEPTION_FLT_STACK_CHECK"},        {0xC0000093, "EXCEPTION_FLT_UNDERFLOW"},
    {0xC0000094, "EXCEPTION_INT_DIVIDE_BY_ZERO"},     {0xC0000095, "EXCEPTION_INT_OVERFLOW"},
    {0xC0000096, "EXCEPTION_PRIV_INSTRUCTION"},       {0xC0000006, "EXCEPTION_IN_PAGE_ERROR"},
    {0xC000001D, "EXCEPTION_ILLEGAL_INSTRUCTION"},    {0xC0000025, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
    {0xC00000FD, "EXCEPTION_STACK_OVERFLOW"},         {0xC0000026, "EXCEPTION_INVALID_DISPOSITION"},
    {0x80000001, "EXCEPTION_GUARD_PAGE"},             {0xC0000008, "EXCEPTION_INVALID_HANDLE"},
    {foreign_exception_code, "Microsoft C++ Exception"},
};

// ", name()+0012 byte(s)", or ", name " at displacement 0 (`space_at_start` false: no space).
void append_symbol(bounded_text& line, const faults::address_info& where, bool space_at_start) {
  if (where.symbol[0] == '\0') return;
  if (where.displacement != 0) {
    line.format(", %s()+%04d byte(s)", where.symbol, static_cast<int>(where.displacement));
  } else {
    line.format(space_at_start ? ", %s " : ", %s", where.symbol);
  }
}

void append_source_line(bounded_text& line, const faults::address_info& where) {
  if (where.file != nullptr) line.format(", %s, line %04d", where.file, where.line);
}

void append_reason(bounded_text& line, std::uint32_t code, const char* description, std::uintptr_t pc,
                   std::uint16_t cs) {
  report_buffers& own = thread_buffers();
  line.append(ModuleBaseName(faults::executable_path(), own.executable_name, sizeof own.executable_name));
  line.append(" caused an ");
  const char* name = ExceptionName(code);
  line.append(name ? name : description);
  line.append(" in module ");
  faults::address_info where;
  const bool known = faults::describe_address(pc, where);
  line.append(known ? ModuleBaseName(where.module_path, own.module_name, sizeof own.module_name) : "<UNKNOWN>");
  line.format(" at %04X:%08llX", cs, static_cast<unsigned long long>(pc));
  if (!known) return;
  append_symbol(line, where, true);
  append_source_line(line, where);
}

// False when no module holds the frame: the walk ends there.
bool format_stack_line(bounded_text& line, std::uintptr_t pc, std::uint16_t cs) {
  faults::address_info where;
  if (!faults::describe_address(pc, where)) return false;
  report_buffers& own = thread_buffers();
  line.format("%04X:%08llX ", cs, static_cast<unsigned long long>(pc));
  line.append(ModuleBaseName(where.module_path, own.module_name, sizeof own.module_name));
  append_symbol(line, where, false);
  append_source_line(line, where);
  return true;
}

void append_registers(bounded_text& report, const faults::register_set& r) {
  if (!r.known) return;
  using u = unsigned long long;
  report.format("RAX=%016llX  RBX=%016llX  RCX=%016llX  RDX=%016llX  RSI=%016llX\n", u(r.ax), u(r.bx), u(r.cx),
                u(r.dx), u(r.si));
  report.format("RDI=%016llX  RBP=%016llX  RSP=%016llX  RIP=%016llX  FLG=%08llX\n", u(r.di), u(r.bp), u(r.sp),
                u(r.ip), u(r.flags));
  report.format("CS=%04X   FS=%04X  GS=%04X\n", r.cs, r.fs, r.gs);
}

void build_report(std::uint32_t code, const char* description, std::uintptr_t pc,
                  const faults::register_set& registers) {
  faults::prepare_symbols();
  report_buffers& own = thread_buffers();
  bounded_text report(own.report, sizeof own.report);
  bounded_text reason(own.line, sizeof own.line);
  append_reason(reason, code, description, pc, registers.cs);
  report.format("%s\n", reason.c_str());
  const std::size_t frames = faults::walk_stack(pc, own.frames, most_stack_lines);
  for (std::size_t i = 0; i < frames; ++i) {
    bounded_text line(own.line, sizeof own.line);
    if (!format_stack_line(line, own.frames[i], registers.cs)) break;
    report.format("%s\n", line.c_str());
  }
  append_registers(report, registers);
}

}  // namespace

void PrepareFaultReport() {
  faults::prepare_symbols();
  (void)thread_buffers();
}

std::uint32_t FaultCode(faults::fault_kind kind) {
  using faults::fault_kind;
  switch (kind) {
    case fault_kind::access_violation: return 0xC0000005;
    case fault_kind::stack_overflow: return 0xC00000FD;
    case fault_kind::misaligned_data: return 0x80000002;
    case fault_kind::in_page_error: return 0xC0000006;
    case fault_kind::int_divide_by_zero: return 0xC0000094;
    case fault_kind::int_overflow: return 0xC0000095;
    case fault_kind::flt_divide_by_zero: return 0xC000008E;
    case fault_kind::flt_overflow: return 0xC0000091;
    case fault_kind::flt_underflow: return 0xC0000093;
    case fault_kind::flt_inexact_result: return 0xC000008F;
    case fault_kind::flt_invalid_operation: return 0xC0000090;
    case fault_kind::array_bounds_exceeded: return 0xC000008C;
    case fault_kind::illegal_instruction: return 0xC000001D;
    case fault_kind::privileged_instruction: return 0xC0000096;
    case fault_kind::other: break;
  }
  return 0;
}

void BuildFaultReport(const faults::fault_info& fault) {
  faults::register_set registers = faults::context_registers(fault.context);
  build_report(FaultCode(fault.kind), fault.description, fault.pc, registers);
}

void BuildForeignExceptionReport() {
  const faults::register_set registers = faults::current_registers();
  build_report(foreign_exception_code, "", reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)), registers);
}

const char* LastFaultReport() { return buffers ? buffers->report : ""; }

const char* ExceptionName(std::uint32_t code) {
  for (const exception_entry& entry : exception_names) {
    if (entry.code == code) return entry.name;
  }
  return nullptr;
}

const char* ModuleBaseName(const char* path, char* destination, std::size_t room) {
  const char* start = path ? std::strrchr(path, '/') : nullptr;
  start = start ? start + 1 : (path ? path : "");
  const char* dot = std::strrchr(start, '.');
  std::size_t length = dot && dot != start ? static_cast<std::size_t>(dot - start) : std::strlen(start);
  if (length >= room) length = room - 1;
  std::memcpy(destination, start, length);
  destination[length] = '\0';
  return destination;
}

bool is_windows_nt() { return true; }
