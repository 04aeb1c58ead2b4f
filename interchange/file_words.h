#pragma once
// The words that project files and messages store for the model's enumerations: a value is the
// index of its word in a fixed table ("Auto", "Translation", ... for ExportModel). Reading takes
// one blank-delimited word and matches it exactly; a word that is not in the table sets the
// stream's fail state and leaves the value alone, so a typed attribute takes its fallback.
// TransformClass has "affine" at 0 and 1: the value 1 reads back as 0.
#include <iosfwd>

#include "model/types/enumerations.h"

// Writing a value that has no word sets the stream's fail state and writes nothing.
std::ostream& operator<<(std::ostream& out, ExportModel value);
std::ostream& operator<<(std::ostream& out, TaskType value);
std::ostream& operator<<(std::ostream& out, AlphaInterpretation value);
std::ostream& operator<<(std::ostream& out, Alignment value);
std::ostream& operator<<(std::ostream& out, MotionEstimation value);
std::ostream& operator<<(std::ostream& out, TransformClass value);

std::istream& operator>>(std::istream& in, ExportModel& value);
std::istream& operator>>(std::istream& in, TaskType& value);
std::istream& operator>>(std::istream& in, AlphaInterpretation& value);
std::istream& operator>>(std::istream& in, Alignment& value);
std::istream& operator>>(std::istream& in, MotionEstimation& value);
std::istream& operator>>(std::istream& in, TransformClass& value);
