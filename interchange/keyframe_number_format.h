#pragma once
#include <ostream>

// Numbers of the keyframe-data text: decimal integers, and reals in the standard stream's
// default form (general notation, six significant digits), always with the classic "C"
// punctuation whatever locale the stream or the program carries.
void write_keyframe_number(std::ostream& out, int value);
void write_keyframe_number(std::ostream& out, double value);
