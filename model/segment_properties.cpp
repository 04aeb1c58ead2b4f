// The segment's property table: its time range and the parameters that the user sets, with
// hints that describe the current value.
#include <locale>
#include <sstream>
#include <string>

#include "model/composition_document.h"
#include "model/internal/localized_property.h"
#include "model/internal/property_group.h"
#include "model/segment_interface.h"
#include "model/internal/simple_property.h"
#include "model/tw_segment.h"
#include "model/types/property_control.h"

namespace {

TWSegmentInterface& Segment(EditableObject* object) { return dynamic_cast<TWSegmentInterface&>(*object); }

std::string Decimal(unsigned int n) { return std::to_string(n); }

// One field of the segment's parameter record. Base is TypedProperty<T>, or a group over it.
template <class T, class Base = TypedProperty<T>>
class TWSegmentParamsProperty : public Base {
 public:
  template <class... A>
  explicit TWSegmentParamsProperty(T SegmentParams::*member, A&&... base_args)
      : Base(std::forward<A>(base_args)...), member_(member) {}

  virtual T GetMember(const SegmentParams& params) { return params.*member_; }
  virtual void SetMember(SegmentParams& params, T value) { params.*member_ = value; }
  virtual std::string ValueHint(const SegmentParams& params) = 0;

  T Get(EditableObject* object) override { return GetMember(Segment(object).Parameters()); }
  // The editor is rebuilt after the record is applied, so that the rebuilt rows show the new
  // states; the shell defers the rebuild until the current event has returned.
  void Set(EditableObject* object, T value) override {
    TWSegmentInterface& segment = Segment(object);
    SegmentParams params = segment.Parameters();
    SetMember(params, value);
    segment.SetParameters(params);
    CompositionDocument& document = *segment.Holder().Document();
    if (refresh_first_) document.RefreshPropertyEditor();
    document.RebuildPropertyEditor();
  }
  void UpdateControl(const ObjectList& objects, PropertyControl* control) override {
    TWSegmentInterface& segment = Segment(objects.front());
    int state = segment.IsQueued() ? PropertyControl::read_only : PropertyControl::editable;
    if (NotApplicable(segment.Parameters().MotionEstimation)) state = PropertyControl::not_applicable;
    control->SetState(state);
  }
  std::string Hint(const ObjectList& objects) override { return ValueHint(Segment(objects.front()).Parameters()); }
  bool AppliesTo(EditableObject* object) override { return dynamic_cast<TWSegmentInterface*>(object) != nullptr; }

 protected:
  virtual bool NotApplicable(MotionEstimation) { return false; }
  bool refresh_first_ = false;

 private:
  T SegmentParams::*member_;
};

// Not applicable to the "Fastest" method, which needs no more parameters.
template <class T>
class TWSegmentNotFastestParamsProperty : public TWSegmentParamsProperty<T> {
 public:
  using TWSegmentParamsProperty<T>::TWSegmentParamsProperty;

 protected:
  bool NotApplicable(MotionEstimation m) override { return m == MotionEstimation::Fastest; }
};

// Not applicable to "Fastest" or "Fast".
template <class T>
class TWSegmentNotFastParamsProperty : public TWSegmentNotFastestParamsProperty<T> {
 public:
  using TWSegmentNotFastestParamsProperty<T>::TWSegmentNotFastestParamsProperty;

 protected:
  bool NotApplicable(MotionEstimation m) override {
    return m == MotionEstimation::Fastest || m == MotionEstimation::Fast;
  }
};

class MaskGenerationPitchProperty final : public TWSegmentParamsProperty<unsigned int> {
 public:
  MaskGenerationPitchProperty() : TWSegmentParamsProperty(&SegmentParams::MaskGenerationPitch) {}

  std::string ValueHint(const SegmentParams& p) override {
    const std::string n = Decimal(p.MaskGenerationPitch);
    if (GetHintLanguage() == 1) {
      return "Кадр отсчета используется для оценки движения между ним и новым кадром. Ключевой кадр сегмента "
             "всегда является кадром отсчета. Шаг " +
             n +
             (p.MaskGenerationPitch > 1
                  ? " означает, что новые кадры отсчета будут порождаться каждые " + n +
                        " кадров, и движение будет рассчитываться между кадром 0 и кадрами с 1 по " + n + ", и т.д. "
                  : std::string(" означает, что каждый кадр будет кадром отсчета.")) +
             "Это значение, вероятно, необходимо снизить для движения с сильным вращением,  тем не менее, большее "
             "значение повышает скорость расчета.";
    }
    return "Reference frame is used as source frame for motion estimation between it and new frame. The key frame "
           "of segment is the first reference frame always. A pitch of " +
           n + " means that new reference frames are generated every " + n +
           " frames and motion is estimated between frame 0 and frames 1 " +
           (p.MaskGenerationPitch > 1 ? "to " + n : std::string()) +
           ", and so on. This value may need to be decreased for motion with big rotation,  however bigger value "
           "here results in faster processing";
  }
};

class OriginalMaskInAllFramesProperty final : public TWSegmentParamsProperty<bool> {
 public:
  OriginalMaskInAllFramesProperty() : TWSegmentParamsProperty(&SegmentParams::OriginalMaskInAllFrames) {}

  std::string ValueHint(const SegmentParams& p) override {
    if (p.OriginalMaskInAllFrames) {
      return LocalizedHint("The same mask is used to compute motion in all frames. It is recommended to lower "
                           "'Reference frame pitch' in most situations as well",
                           "Одна и та же маска используется для вычисления движения на всех кадрах. В большинстве "
                           "случаев рекомендуется также уменьшить 'Reference frame pitch'");
    }
    return LocalizedHint("The mask to compute motion moves itself with computed motion from frame to frame",
                         "Маска для расчета движения сама движется с рассчитанным движением от кадра к кадру");
  }
};

class MotionModelProperty final : public TWSegmentParamsProperty<TransformClass> {
 public:
  MotionModelProperty() : TWSegmentParamsProperty(&SegmentParams::MotionModel) {}

  std::string ValueHint(const SegmentParams& p) override {
    return std::string(LocalizedHint("Selects a motion model that fits best the actual motion in video. ",
                                     "Выберите модель движения, которая наиболее соответствует реальному движению в "
                                     "сцене. ")) +
           Piece(p.MotionModel);
  }

 private:
  static const char* Piece(TransformClass model) {
    switch (model) {
      case TransformClass::Affine:
        return LocalizedHint("Affine model is the most general of all", "Аффинная модель является наиболее общей из всех");
      case TransformClass::Rigid:
        return LocalizedHint(
            "The Rigid model is Shift+Rotate, that is it permits both translation and rotation but not scaling of "
            "tracked mask. It might suffice when the object rotates or the camera pans (no zoomand the camera does "
            "not close up on the object)",
            "Модель Rigid есть сдвиг + вращение, т.е. допускает смещение и вращение, но не масштабирование маски. "
            "Может быть достаточна в случаях, когда объект вращается, либо камера поворачивается (без зумаили "
            "наезда на объект)");
      case TransformClass::RigidScale:
        return LocalizedHint("The selected model is Shift+Rotate+Scale, use it to handle limited zoom",
                             "Выбранная модель есть сдвиг + вращение + масштаб, используйте ее для незначительного "
                             "зума");
      default:
        return LocalizedHint("The Translation model permits only pure shifts of tracked mask",
                             "Модель Translation допускает только чистый сдвиг отслеживаемой маски");
    }
  }
};

class MotionEstimationProperty final
    : public TWSegmentParamsProperty<MotionEstimation, PropertyGroup<TypedProperty<MotionEstimation>>> {
 public:
  MotionEstimationProperty() : TWSegmentParamsProperty(&SegmentParams::MotionEstimation, 0) { refresh_first_ = true; }

  std::string ValueHint(const SegmentParams& p) override {
    switch (p.MotionEstimation) {
      case MotionEstimation::Fast:
        return LocalizedHint("The method 'Fast' allows tracking rapidly moving WITHOUT acceleration objects. When "
                             "the method fails to work, more computation intensive ones might do the job",
                             "Метод Fast позволяет отслеживать быстро движущиеся БЕЗ ускорения предметы. Если метод "
                             "не работает, могут помочь более навороченные методы");
      case MotionEstimation::Normal:
        return LocalizedHint("Normal method is recommended in most cases. However when the processing time is "
                             "critical you may try the Fast method. Intensive estimation method is surely slowly "
                             "than others, but might help sometimes",
                             "Метод Normal рекомендуется в большинстве случаев. Тем не менее, если время расчета "
                             "критично, можете попробовать метод Fast. Метод Intensive, конечно, самый тормозной, но "
                             "иногда может помочь.");
      case MotionEstimation::Intensive:
        return LocalizedHint("Intensive estimation method is surely slowly than others, but might help sometimes",
                             "Метод Intensive, конечно, самый тормозной, но иногда может помочь");
      default:
        return LocalizedHint("This is the fastest method that does not require additional parameters. It is "
                             "applicable only if the motion from frame to frame is small",
                             "Наиболее быстрый и не требующий дополнительных параметров метод. Применим только "
                             "если движение от кадра к кадру мало");
    }
  }
};

class InitialSearchRadiusProperty final : public TWSegmentNotFastestParamsProperty<unsigned int> {
 public:
  InitialSearchRadiusProperty() : TWSegmentNotFastestParamsProperty(&SegmentParams::InitialSearchRadius) {}

  std::string ValueHint(const SegmentParams& p) override {
    const std::string n = Decimal(p.InitialSearchRadius);
    if (GetHintLanguage() == 1) {
      return "Верхняя граница для межкадрового смещения отслеживаемых пикселей. Используется только для ключевого "
             "кадра, когда отсутствуют оценки скорости. Если радиус слишком мал, то правильное соответствие вряд ли "
             "будет найдено, и результат будет плохой.\nТекущее значение допускает смещения в " +
             n + " пикселей в отслеживаемой области между ключевым кадром и соседними с ним";
    }
    return "Upper bound on interframe displacements of tracked pixels. Used only when dealing with the key frame, "
           "when previous velocity estimates are not yet available. If the radius is too small, correct matches can "
           "hardly be found, and the results will be poor.\nCurrent value allows up to " +
           n + " pixels displacement in any place of the tracked area between key frame and its neighbours";
  }
};

class MaxAccelerationProperty final : public TWSegmentNotFastParamsProperty<unsigned int> {
 public:
  MaxAccelerationProperty() : TWSegmentNotFastParamsProperty(&SegmentParams::MaxAcceleration) {}

  std::string ValueHint(const SegmentParams& p) override {
    const std::string n = Decimal(p.MaxAcceleration);
    if (GetHintLanguage() == 1) {
      return "Максимальное приращение в скорости между последовательными кадрами (в пикселях). Меньшее, но разумное "
             "ограничение на ускорение пикселей ускоряет вычисления. Учтите, что вращение всегда происходит с "
             "ускорением. Текущее значение допускает разницу в " +
             n + " пикселей между предсказанным и фактическим движением";
    }
    return "Maximum motion change difference between successive frames (in pixels). A lower but valid upper bound "
           "on pixel acceleration will result in faster computation. Note that rotation always proceeds with "
           "acceleration. Current value allows up to " +
           n + " pixels displacement between predicted and actual motion";
  }
};

class ImageBlockSizeProperty final : public TWSegmentNotFastestParamsProperty<unsigned int> {
 public:
  ImageBlockSizeProperty() : TWSegmentNotFastestParamsProperty(&SegmentParams::ImageBlockSize) {}

  std::string ValueHint(const SegmentParams& p) override {
    const std::string n = Decimal(p.ImageBlockSize);
    std::ostringstream square;
    square.imbue(std::locale::classic());
    square << static_cast<double>(p.ImageBlockSize) * static_cast<double>(p.ImageBlockSize);
    if (GetHintLanguage() == 1) {
      return "Размер квадратных блоков на изображении, используемых для отслеживания движения. Используйте меньшее "
             "значение для масок с искривленными либо утонченными деталями. Блоки большего размера обрабатываются "
             "быстрее, но могут не обеспечить требуемую точность. Значение " +
             n + " дает по " + square.str() + " пикселей в большинстве блоков";
    }
    return "Size of square image blocks used for motion tracking. Use smaller size for masks with curved or narrow "
           "parts. Larger blocks work faster but may not yield accurate results. The value of " +
           n + " leads to " + square.str() + " pixels in most (square) blocks";
  }
};

using TimeSpanProperty = LocalizedProperty<SimpleProperty<TWSegmentInterface, Span>>;

}  // namespace

void TWSegmentInterface::RegisterProperties(PropertyTable& table) {
  static TimeSpanProperty time_range(
      "Time range of the segment in composition", "Временной диапазон сегмента в композиции", "",
      &TWSegmentInterface::ShownTimeSpan, [](TWSegmentInterface& s, Span v) { s.SetShownTimeSpan(v.first, v.last); });
  static PropertyGroup<Property> parameters(1);
  static MaskGenerationPitchProperty pitch;
  static OriginalMaskInAllFramesProperty original_mask;
  static MotionModelProperty motion_model;
  static MotionEstimationProperty estimation;
  static InitialSearchRadiusProperty search_radius;
  static MaxAccelerationProperty max_acceleration;
  static ImageBlockSizeProperty block_size;
  table["Parameters"] = &parameters;
  table["Time range"] = &time_range;
  parameters["Estimation method"] = &estimation;
  parameters["Motion model"] = &motion_model;
  parameters["Original mask in all frames"] = &original_mask;
  parameters["Reference frame pitch"] = &pitch;
  estimation["Matching radius"] = &search_radius;
  estimation["Max motion change"] = &max_acceleration;
  estimation["Tracker size"] = &block_size;
}
