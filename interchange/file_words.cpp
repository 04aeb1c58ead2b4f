#include "interchange/file_words.h"

#include <cstddef>
#include <istream>
#include <ostream>

#include "xml/node.h"

namespace {

template <class E>
struct Words;

template <>
struct Words<ExportModel> {
  static constexpr const char* table[] = {"Auto",    "Translation", "Rigid",   "RigidScale",
                                          "Affine1", "Affine2",     "Affine3", "CornerPin"};
};
template <>
struct Words<TaskType> {
  static constexpr const char* table[] = {"Tracking", "Compensation"};
};
template <>
struct Words<AlphaInterpretation> {
  static constexpr const char* table[] = {"Straight", "Premul", "InvStraight", "InvPremul"};
};
template <>
struct Words<Alignment> {
  static constexpr const char* table[] = {"No", "TopLeftCorner", "TopRightCorner", "BottomLeftCorner",
                                          "BottomRightCorner"};
};
template <>
struct Words<MotionEstimation> {
  static constexpr const char* table[] = {"fastest", "fast", "normal", "intensive"};
};
template <>
struct Words<TransformClass> {
  static constexpr const char* table[] = {"affine", "affine", "translation", "rigid", "rigid+zoom"};
};

template <class E>
std::ostream& write_word(std::ostream& out, E value) {
  constexpr std::size_t count = std::size(Words<E>::table);
  const auto index = static_cast<std::size_t>(value);
  if (index >= count) {
    out.setstate(std::ios_base::failbit);
    return out;
  }
  return out << Words<E>::table[index];
}

template <class E>
std::istream& read_word(std::istream& in, E& value) {
  int index = 0;
  if (xml::parse_enum_name(in, index, Words<E>::table, static_cast<int>(std::size(Words<E>::table)))) {
    value = static_cast<E>(index);
  }
  return in;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, ExportModel value) { return write_word(out, value); }
std::ostream& operator<<(std::ostream& out, TaskType value) { return write_word(out, value); }
std::ostream& operator<<(std::ostream& out, AlphaInterpretation value) { return write_word(out, value); }
std::ostream& operator<<(std::ostream& out, Alignment value) { return write_word(out, value); }
std::ostream& operator<<(std::ostream& out, MotionEstimation value) { return write_word(out, value); }
std::ostream& operator<<(std::ostream& out, TransformClass value) { return write_word(out, value); }

std::istream& operator>>(std::istream& in, ExportModel& value) { return read_word(in, value); }
std::istream& operator>>(std::istream& in, TaskType& value) { return read_word(in, value); }
std::istream& operator>>(std::istream& in, AlphaInterpretation& value) { return read_word(in, value); }
std::istream& operator>>(std::istream& in, Alignment& value) { return read_word(in, value); }
std::istream& operator>>(std::istream& in, MotionEstimation& value) { return read_word(in, value); }
std::istream& operator>>(std::istream& in, TransformClass& value) { return read_word(in, value); }
