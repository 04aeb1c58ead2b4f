#include "core/work_thread.h"

#include <cstdlib>
#include <iostream>

#include "core/message_box.h"

void CWorkThreadBase::Abandon() {
  std::lock_guard guard(lock());
  stop = true;
}

bool CWorkThreadBase::Shutdown() {
  {
    std::lock_guard guard(lock());
    quit = true;
    work.set();
  }
  cut_restart_wait();
  return join();
}

CWorkThreadBase::~CWorkThreadBase() {
  if (was_resumed() && !is_finished()) {
    std::cerr << "a queue worker was destroyed without Shutdown while its thread ran\n";
    std::abort();
  }
}

void CWorkThreadBase::Wake() {
  idle.reset();
  work.set();
}

void ShowWorkerError(const char* text) { WarningBox(text); }
