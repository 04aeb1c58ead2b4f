// The overlay's property table and the hints of its rows.
#include <string>

#include "model/internal/complex_property.h"
#include "model/composition_document.h"
#include "model/internal/localized_property.h"
#include "model/overlay_data.h"
#include "model/overlay_interface.h"
#include "model/internal/simple_property.h"

namespace {

using Affine = types::basic_affine<double>;

int StartFrame(TWOverlayInterface& o) { return o.Holder().Document().StartFrame(); }

using AlignmentProperty = LocalizedProperty<SimpleProperty<TWOverlayInterface, Alignment>>;
using AlphaProperty = LocalizedProperty<SimpleProperty<TWOverlayInterface, AlphaInterpretation>>;
// Frames shown and typed in the user's numbers: the start frame added.
using MatchProperty = LocalizedProperty<SimpleProperty<TWOverlayInterface, int>>;
using SourceOffsetProperty = LocalizedProperty<SimpleProperty<TWOverlayInterface, int>>;
using TrimmingProperty = LocalizedProperty<SimpleProperty<TWOverlayInterface, Span>>;
using StillnessProperty = LocalizedProperty<SimpleReadOnlyProperty<TWOverlayInterface, Still>>;
using TransformProperty = SimplePropertyRef<TWOverlayInterface, Affine>;

}  // namespace

void TWOverlayInterface::RegisterProperties(PropertyTable& table) {
  static SourceOffsetProperty source_offset(
      "Offset of the overlay footage from the beginning of the composition",
      "Смещение материала наклейки от начала композиции", "",
      [](TWOverlayInterface& o) { return o.SourceOffset() + StartFrame(o); },
      [](TWOverlayInterface& o, int v) { o.SetSourceOffset(v - StartFrame(o)); });
  static MatchProperty match_frame(
      "Frame in which the transformation is fixed", "Кадр совмещения (с фиксированным преобразованием)", "",
      [](TWOverlayInterface& o) { return o.MatchFrame() + StartFrame(o); },
      [](TWOverlayInterface& o, int v) { o.SetMatchFrame(v - StartFrame(o)); });
  static TrimmingProperty trimming(
      "Range of the overlay footage frames that are visible in the composition",
      "Диапазон кадров наклейки, видимых в композиции", "", &TWOverlayInterface::Trimming,
      [](TWOverlayInterface& o, Span s) { o.SetTrimming(s); });
  static AlignmentProperty alignment(
      "Alignment of the overlay relative to the underlay at the match frame",
      "Выравнивание наклейки относительно подложки на кадре совмещения", "", &TWOverlayInterface::Alignment,
      [](TWOverlayInterface& o, ::Alignment a) { o.SetAlignment(a); });
  static AlphaProperty alpha(
      "Determines how overlay alpha channel values are interpreted",
      "Определяет способ интерпретации значений alpha-канала наклейки", "", &TWOverlayInterface::AlphaInterpretation,
      [](TWOverlayInterface& o, ::AlphaInterpretation a) { o.SetAlphaInterpretation(a); });
  static StillnessProperty stillness(
      "Still overlay does not change in time, while live overlay is essentially a video stream",
      "Неподвижная наклейка не изменяется во времени, в то время как живая наклейка представляет собой "
      "видео-последовательность",
      "", [](TWOverlayInterface& o) { return Still(o.IsStill()); });
  static TransformProperty transform("", &TWOverlayInterface::InitialTransform,
                                     [](TWOverlayInterface& o, const Affine& t) { o.SetInitialTransform(t); });
  static ComplexProperty<AlignmentProperty, TransformProperty> placement(&alignment, &transform);
  // The same English text in both languages.
  for (const auto& [name, element] : *transform.Children()) {
    element->SetHint("Affine parameter of initial overlay transformation");
  }
  table["Alignment"] = &placement;
  table["Alpha interpretation"] = &alpha;
  table["Match frame"] = &match_frame;
  table["Source offset"] = &source_offset;
  table["Trimming"] = &trimming;
  table["Type"] = &stillness;
}
