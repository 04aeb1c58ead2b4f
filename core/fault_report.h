#pragma once
// The text that reports a hardware fault, or an exception of a type not derived from the
// standard exception, caught by a thread guard: a reason line naming the program, the kind of
// fault and where it happened, one line per stack frame, and the register lines. Each thread
// builds its reports in its own buffers, so faults on several threads never mix.
#include <cstdint>

#include "platform/faults/fault_guard.h"

// Makes the calling thread's report buffers ready, so that a report built inside a fault
// handler allocates nothing for them.
void PrepareFaultReport();
// Builds the report of a hardware fault while its frames are on the stack.
void BuildFaultReport(const faults::fault_info& fault);
// Builds the report of a caught exception whose type derives from no standard exception.
void BuildForeignExceptionReport();
// The calling thread's last report; empty before the first.
const char* LastFaultReport();

// The name of an exception code, or null when it has none.
const char* ExceptionName(std::uint32_t code);
// The exception code of a kind of fault; 0 for one that has none.
std::uint32_t FaultCode(faults::fault_kind kind);
// The file name of a module path without its folder and extension.
const char* ModuleBaseName(const char* path, char* destination, std::size_t room);

// The program runs on a system of the NT family (its start-up check); always so here.
bool is_windows_nt();
