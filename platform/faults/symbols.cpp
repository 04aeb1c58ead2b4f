#include "platform/faults/symbols.h"

#include <backtrace.h>
#include <cxxabi.h>
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace faults {
namespace {

backtrace_state* state = nullptr;
char executable[PATH_MAX] = {};

void ignore_error(void*, const char*, int) {}

// Copies at most the destination's room, always ending with a zero.
void copy_bounded(char* destination, std::size_t room, const char* source) {
  std::size_t n = std::strlen(source);
  if (n >= room) n = room - 1;
  std::memcpy(destination, source, n);
  destination[n] = '\0';
}

// Drops the parameter list (and what follows it) from a demangled name: "ns::f(int) const"
// becomes "ns::f".
void drop_parameters(char* name) {
  char* close = std::strrchr(name, ')');
  if (close == nullptr) return;
  int depth = 0;
  for (char* p = close; p >= name; --p) {
    if (*p == ')') ++depth;
    if (*p == '(' && --depth == 0) {
      if (p != name) *p = '\0';
      return;
    }
  }
}

void store_symbol(address_info& info, const char* mangled) {
  int status = -1;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  const char* name = status == 0 && demangled ? demangled : mangled;
  copy_bounded(info.symbol, sizeof info.symbol, name);
  // A name cut to fit may have lost its parameter list: nothing to drop then.
  if (status == 0 && std::strlen(name) < sizeof info.symbol) drop_parameters(info.symbol);
  std::free(demangled);
}

struct lookup {
  address_info* info;
  std::uintptr_t pc;
};

int on_line(void* data, std::uintptr_t, const char* file, int line, const char*) {
  auto* found = static_cast<lookup*>(data);
  found->info->file = file;
  found->info->line = line;
  return 1;  // the first entry, of the innermost inlined code, holds the address's own line
}

void on_symbol(void* data, std::uintptr_t pc, const char* name, std::uintptr_t start, std::uintptr_t) {
  auto* found = static_cast<lookup*>(data);
  if (name == nullptr) return;
  store_symbol(*found->info, name);
  found->info->displacement = pc - start;
}

struct walk {
  std::uintptr_t from;
  std::uintptr_t* pcs;
  std::size_t capacity;
  std::size_t count;
  bool reached;
};

int on_frame(void* data, std::uintptr_t pc) {
  auto* w = static_cast<walk*>(data);
  if (pc == static_cast<std::uintptr_t>(-1)) return 1;  // the unwinder's end mark
  if (!w->reached && w->from != 0 && (pc == w->from || pc + 1 == w->from)) {
    w->reached = true;
    w->count = 0;
  }
  if (w->count < w->capacity) w->pcs[w->count++] = pc;
  return 0;
}

}  // namespace

bool describe_address(std::uintptr_t pc, address_info& info);

namespace {

void load_symbols() {
  const ssize_t n = readlink("/proc/self/exe", executable, sizeof executable - 1);
  if (n > 0) executable[n] = '\0';
  state = backtrace_create_state(nullptr, 1, ignore_error, nullptr);
  // The first look-up reads the debug information; do it now rather than inside a fault.
  address_info warm_up;
  describe_address(reinterpret_cast<std::uintptr_t>(&load_symbols), warm_up);
}

}  // namespace

void prepare_symbols() {
  static std::once_flag prepared;
  std::call_once(prepared, load_symbols);
}

const char* executable_path() { return executable; }

bool describe_address(std::uintptr_t pc, address_info& info) {
  info = address_info{};
  Dl_info module{};
  if (dladdr(reinterpret_cast<void*>(pc), &module) == 0 || module.dli_fname == nullptr) return false;
  info.module_base = reinterpret_cast<std::uintptr_t>(module.dli_fbase);
  // The executable's own entry may carry an empty or relative name.
  Dl_info main_module{};
  const bool in_executable = dladdr(reinterpret_cast<void*>(&prepare_symbols), &main_module) != 0 &&
                             main_module.dli_fbase == module.dli_fbase && module.dli_fname[0] != '/';
  info.module_path = in_executable || module.dli_fname[0] == '\0' ? executable : module.dli_fname;
  if (state == nullptr) return true;
  lookup found{&info, pc};
  backtrace_syminfo(state, pc, on_symbol, ignore_error, &found);
  backtrace_pcinfo(state, pc, on_line, ignore_error, &found);
  return true;
}

std::size_t walk_stack(std::uintptr_t from, std::uintptr_t* pcs, std::size_t capacity) {
  walk w{from, pcs, capacity, 0, false};
  if (state != nullptr) backtrace_simple(state, 0, on_frame, ignore_error, &w);
  return w.count;
}

}  // namespace faults
