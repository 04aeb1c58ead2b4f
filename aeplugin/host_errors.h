#pragma once
// How failures reach the user: every entry point the host calls catches what escapes its body,
// shows it through the host's report and gives the host an error code. Nothing travels back
// into the host.
#include <exception>
#include <utility>

#include "aeplugin/ae_exception.h"

// "Error while <action>."; gives the exception's host error code.
aehost::Err ReportHostError(const AE_Exception& e);
// "Exception: <text>"; gives 1.
aehost::Err ReportException(const std::exception& e);

// Runs the body of a host entry point. A host error is reported and its code returned; any
// other standard exception is reported and 1 returned; anything else (the 512 of a missing
// suite) returns 1 without a message. A report that fails itself is dropped: the entry point
// still returns its code.
template <class Body>
aehost::Err GuardEntry(Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
    return aehost::kNoError;
  } catch (const AE_Exception& e) {
    try {
      return ReportHostError(e);
    } catch (...) {
      return e.code();
    }
  } catch (const std::exception& e) {
    try {
      return ReportException(e);
    } catch (...) {
      return aehost::kGenericError;
    }
  } catch (...) {
    return aehost::kGenericError;
  }
}
