#pragma once
// The enumerations of the model, each stored as a 32-bit integer, with their display tables.
// A stored value need not be in its table (a project file may hold any number).
#include <array>
#include <cstdint>

#include "model/types/display_table.h"

// What the tracked motion is used for.
enum class TaskType : std::int32_t {
  MotionTracking = 0,      // the overlay follows the tracked motion
  MotionCompensation = 1,  // the underlay is moved by the inverse motion
};

// How motion is handed to the host.
enum class ExportModel : std::int32_t {
  Auto = 0,
  Translation = 1,
  Rigid = 2,
  RigidScale = 3,
  VerticalSkew = 4,
  UniformScale = 5,
  MixedTransform = 6,
  CornerPin = 7,
};

// The overlay's corner alignment to the underlay.
enum class Alignment : std::int32_t {
  None = 0,
  TopLeft = 1,
  TopRight = 2,
  BottomLeft = 3,
  BottomRight = 4,
};

// How the overlay's alpha channel is read.
enum class AlphaInterpretation : std::int32_t {
  Straight = 0,
  Premultiplied = 1,
  InvertedStraight = 2,
  InvertedPremultiplied = 3,
};

// Which tracking stages run for a segment.
enum class MotionEstimation : std::int32_t {
  Fastest = 0,
  Fast = 1,
  Normal = 2,
  Intensive = 3,
};

// The motion model of a segment. The value 1 has no display entry and cannot be chosen; where
// it is met it counts as affine.
enum class TransformClass : std::int32_t {
  Affine = 0,
  Translation = 2,
  Rigid = 3,
  RigidScale = 4,
};

// Whether the overlay is a still image (true) or a live image sequence (false).
class Still {
 public:
  constexpr Still() = default;
  constexpr explicit Still(bool still) : still_(still) {}

  constexpr bool IsStill() const { return still_; }

  friend constexpr bool operator==(const Still&, const Still&) = default;

 private:
  bool still_ = false;
};

// The names are the system's own; "&&" shows a single ampersand in a drop-down.
template <>
struct DisplayTable<TaskType> {
  static constexpr std::array<DisplayEntry<TaskType>, 2> entries{{
      {"Motion Tracking", TaskType::MotionTracking},
      {"Motion Compensation", TaskType::MotionCompensation},
  }};
  static constexpr const char* custom_name = "";
};

template <>
struct DisplayTable<ExportModel> {
  static constexpr std::array<DisplayEntry<ExportModel>, 8> entries{{
      {"Auto", ExportModel::Auto},
      {"Translation", ExportModel::Translation},
      {"Rigid", ExportModel::Rigid},
      {"Rigid && Scale", ExportModel::RigidScale},
      {"Affine (Vertical Skew)", ExportModel::VerticalSkew},
      {"Affine (Uniform Scale)", ExportModel::UniformScale},
      {"Affine (Mixed Transform)", ExportModel::MixedTransform},
      {"Affine Corner Pin", ExportModel::CornerPin},
  }};
  static constexpr const char* custom_name = "";
};

template <>
struct DisplayTable<Alignment> {
  static constexpr std::array<DisplayEntry<Alignment>, 5> entries{{
      {"None", Alignment::None},
      {"Top-Left", Alignment::TopLeft},
      {"Top-Right", Alignment::TopRight},
      {"Bottom-Left", Alignment::BottomLeft},
      {"Bottom-Right", Alignment::BottomRight},
  }};
  static constexpr const char* custom_name = "";
};

template <>
struct DisplayTable<AlphaInterpretation> {
  static constexpr std::array<DisplayEntry<AlphaInterpretation>, 4> entries{{
      {"Straight", AlphaInterpretation::Straight},
      {"Premultiplied", AlphaInterpretation::Premultiplied},
      {"Inverted Straight", AlphaInterpretation::InvertedStraight},
      {"Inverted Premultiplied", AlphaInterpretation::InvertedPremultiplied},
  }};
  static constexpr const char* custom_name = "";
};

template <>
struct DisplayTable<Still> {
  static constexpr std::array<DisplayEntry<Still>, 2> entries{{
      {"Live", Still(false)},
      {"Still", Still(true)},
  }};
  static constexpr const char* custom_name = "";
};

template <>
struct DisplayTable<MotionEstimation> {
  static constexpr std::array<DisplayEntry<MotionEstimation>, 4> entries{{
      {"Fastest", MotionEstimation::Fastest},
      {"Fast", MotionEstimation::Fast},
      {"Normal", MotionEstimation::Normal},
      {"Intensive", MotionEstimation::Intensive},
  }};
  static constexpr const char* custom_name = "";
};

template <>
struct DisplayTable<TransformClass> {
  static constexpr std::array<DisplayEntry<TransformClass>, 4> entries{{
      {"Translation", TransformClass::Translation},
      {"Rigid", TransformClass::Rigid},
      {"Rigid && Scale", TransformClass::RigidScale},
      {"Affine", TransformClass::Affine},
  }};
  static constexpr const char* custom_name = "";
};
