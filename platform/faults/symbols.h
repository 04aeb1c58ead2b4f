#pragma once
// Stack walks and the names of code addresses, usable inside a fault handler once
// prepare_symbols has run: nothing here allocates on the heap after that, except the
// demangling of C++ names.
#include <cstddef>
#include <cstdint>

namespace faults {

// Loads the symbol and line tables of the process once; later calls do nothing.
void prepare_symbols();

// The full path of the program's executable.
const char* executable_path();

struct address_info {
  const char* module_path = nullptr;  // the file of the module holding the address; null if none
  std::uintptr_t module_base = 0;
  // The name of the function's symbol without its parameter list; empty if unknown.
  char symbol[1024] = {};
  std::uintptr_t displacement = 0;    // bytes from the start of the function's symbol
  const char* file = nullptr;         // the source file, when line information exists
  int line = 0;
};

// What is known about the code at `pc`. False when no module holds the address.
bool describe_address(std::uintptr_t pc, address_info& info);

// The program counters of the calling thread's frames, innermost first, from the frame that
// holds `from` on (all frames when no frame holds it). Gives their number.
std::size_t walk_stack(std::uintptr_t from, std::uintptr_t* pcs, std::size_t capacity);

}  // namespace faults
