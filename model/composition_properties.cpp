// The composition's property table and the hints of its rows.
#include <locale>
#include <sstream>
#include <string>

#include "model/comp_interface.h"
#include "model/hint_language.h"
#include "model/internal/localized_property.h"
#include "model/internal/property_group.h"
#include "model/internal/simple_property.h"
#include "model/types/display_table.h"

namespace {

TWCompInterface& First(const ObjectList& objects) { return dynamic_cast<TWCompInterface&>(*objects.front()); }

class TaskTypeProperty final : public SimpleProperty<TWCompInterface, TaskType> {
 public:
  TaskTypeProperty()
      : BasicSimpleProperty("", &TWCompInterface::Task, [](TWCompInterface& c, TaskType t) { c.SetTask(t); }) {}

  std::string Hint(const ObjectList& objects) override {
    const bool tracking = First(objects).Task() == TaskType::MotionTracking;
    return std::string(LocalizedHint(
               "The parameter determines subsequent actions with found motion of masked area. In current state '",
               "Параметр определяет последующие действия с найденным движением маскированной области. В текущем "
               "положении ")) +
           (tracking ? LocalizedHint("Motion Tracking' an overlay is given same motion in order to look accurately "
                                     "glued above mobile underlay",
                                     "Motion Tracking заплатке придается такое же движение, чтобы она выглядела "
                                     "аккуратно приклеенной поверх")
                     : LocalizedHint("Motion Compensation' the underlay is affected by inverse transformations so "
                                     "that masked area on any frame as exactly as possible coincides with masked "
                                     "area on match frame",
                                     "Motion Compensation подложка подвергается обратным трансформациям так, чтобы "
                                     "маскированная область на любом кадре, по возможности, точно совпадала с "
                                     "маскированной областью на кадре совмещения"));
  }
};

class ExportInaccuracyProperty final : public SimpleProperty<TWCompInterface, float> {
 public:
  ExportInaccuracyProperty()
      : BasicSimpleProperty("", &TWCompInterface::ExportInaccuracy,
                       [](TWCompInterface& c, float v) { c.SetExportInaccuracy(v); }) {}

  std::string Hint(const ObjectList& objects) override {
    const float value = First(objects).ExportInaccuracy();
    std::string text = LocalizedHint(
        "Admissible inaccuracy (in pixels) for transformations loading in After Effects ®. Larger value here allows "
        "saving on the number of key frames in After Effects ® required for motion description owing to "
        "interpolation between them. Lesser number of key frames accelerates data export in After Effects ® also. "
        "\nCurrent value of the parameter means that ",
        "Допустимая неточность (единица измерения -- пиксель) при передаче трансформаций в After Effects ®. Большее "
        "значение здесь позволяет сэкономить число ключевых кадров в After Effects ®, необходимых для описания "
        "движения, за счет применения интерполяции между ними. Меньшее число ключевых кадров также ускоряет "
        "экспорт данных в After Effects ®. \nТекущая величина параметра означает, что ");
    if (value == 0) {
      return text + LocalizedHint("found transformations in this composition will be transmitted precisely without "
                                  "any loss at the expense of making each frame in After Effects ® the key frame",
                                  "найденные трансформации в данной композиции будут передаваться абсолютно точно "
                                  "ценой превращения в ключевые всех кадров композиции After Effects ®");
    }
    std::ostringstream v;
    v.imbue(std::locale::classic());
    v << static_cast<double>(value);
    return text +
           LocalizedHint("maximal inaccuracy of any point displacement in any frame including invisible points "
                         "outside the mask and the overlay in After Effects ® will be at most ",
                         "максимальная неточность смещения любой точки любого кадра, включая невидимые точки вне "
                         "маски и вне заплатки, в After Effects ® не превысит ") +
           v.str() + LocalizedHint(" pixels", " пикселей");
  }
};

// The English and Russian pieces that follow the model's name.
struct ModelPieces {
  const char* english;
  const char* russian;
};

constexpr const char* kApproximation = ", even if this requires motion approximation";
constexpr const char* kApproximationRu = ", даже если это потребует предварительного упрощения движений";
constexpr const char* kAccurate = "selects accurate transmission of the computed motion ";
constexpr const char* kAccurateRu = " обеспечивает передачу вычисленных движений без искажений посредством ";

std::string ModelHint(ExportModel model) {
  const bool approximated = model == ExportModel::Translation || model == ExportModel::Rigid ||
                            model == ExportModel::RigidScale;
  const bool accurate = static_cast<int>(model) >= 4;
  static constexpr ModelPieces pieces[] = {
      {"allows Tarnwick to select the most suitable parameter representation method (among Translation, Rigid, "
       "Rigid+Scale, Affine (Mixed Transform)) depending on the current segment 'Motion model' and the selected "
       "'Inaccuracy' parameter value",
       " позволяет Tarnwick выбрать наиболее подходящее представление (из Translation, Rigid, Rigid+Scale, Affine "
       "(Mixed Transform)) в зависимости от модели движений в сегментах и величины параметра Inaccuracy"},
      {"selects transmission of the computed motion as pure layer translations",
       " обеспечивает передачу вычисленных движений в виде сдвигов (трансляций) слоя"},
      {"enables transmission of the computed motion as a combination of layer translation and rotation (no scaling)",
       " обеспечивает передачу вычисленных движений в виде комбинации сдвига и вращения слоя (без изменения "
       "масштаба)"},
      {"selects transmission of the computed motion as a combination of layer translation, rotation and scaling",
       " обеспечивает передачу вычисленных движений в виде комбинации сдвига, вращения и изменения масштаба"},
      {"via the 'Transform' effect, in which transformations are represented as a combination of translation, "
       "rotation, skew with respect to the specified axis, and a non-uniform scaling. (In the current export mode, "
       "the skew axis direction is counted off the vertical axis)",
       "создания эффекта Transform, в котором трансформации представляются (неоднозначным образом) как композиция "
       "сдвига, поворота, перекоса и неизотропного масштабирования. (Перекос производится относительно вертикали)"},
      {"via the 'Transform' effect, in which transformations are represented as a combination of translation, "
       "rotation, skew with respect to the specified axis, and a (non-)uniform scaling. (In the current export "
       "mode, default Uniform Scale is used, Scale Width is ignored)",
       "создания эффекта Transform, в котором трансформации представляются неоднозначным образом как композиция "
       "сдвига, поворота, перекоса и (не)изотропного масштабирования. (Используется значение Uniform Scale по "
       "умолчанию и игнорируется Scale Width)"},
      {"by filling standard layer transformation parameters and creating the 'Transform' effect in which only the "
       "skew is set. You may wish to use this mode of affine motion transmission to After Effects ® if 'Motion "
       "Blur' is to be applied to the patch layer. (This is because 'Motion Blur' fails to use anything but "
       "standard layer parameters)",
       "заполнения стандартных параметров трансформации слоя и создания эффекта Transform, в котором будет "
       "определен только перекос. Данный выбор будет наиболее удобным для передачи аффинных движений в After "
       "Effects ®, если предполагается применить Motion Blur для заплатки, поскольку Motion Blur опирается только "
       "на стандартные параметры слоя"},
      {"by creating the Corner Pin effect, in which transformations are determined by the displacements of the "
       "four frame corners. (For affine motion, only three out of four displacements are independent)",
       "создания эффекта Corner Pin, в котором трансформации определяются смещением четырех углов кадра (для "
       "аффинных движений только три из этих смещений независимы)"},
  };
  const int m = static_cast<int>(model);
  if (m < 0 || m > 7) return {};
  const ModelPieces& p = pieces[m];
  const std::string name = display_name(model);
  if (GetHintLanguage() == 1) {
    return std::string("Здесь выбирается представление вычисленных движений, которое пользователь хотел бы получить "
                       "при экспорте данных (в After Effects ®).\nВыбранное значение ") +
           name + (accurate ? kAccurateRu : "") + p.russian + (approximated ? kApproximationRu : "");
  }
  return "Select how the computed motion parameters are uploaded to After Effects ®.\nCurrent value '" + name + "' " +
         (accurate ? kAccurate : "") + p.english + (approximated ? kApproximation : "");
}

class TransfromModelProperty final : public SimpleProperty<TWCompInterface, ExportModel> {
 public:
  TransfromModelProperty()
      : BasicSimpleProperty("", &TWCompInterface::ExportModel,
                       [](TWCompInterface& c, ExportModel m) { c.SetExportModel(m); }) {}

  std::string Hint(const ObjectList& objects) override { return ModelHint(First(objects).ExportModel()); }
};

using StartFrameProperty = LocalizedProperty<SimpleProperty<TWCompInterface, int>>;
using WorkAreaProperty = LocalizedProperty<SimpleProperty<TWCompInterface, Span>>;
using FramerateProperty = LocalizedProperty<SimpleProperty<TWCompInterface, unsigned int>>;
using PixAspectProperty = LocalizedProperty<SimplePropertyRef<TWCompInterface, PixelAspectRatio>>;
using ExportGroup = LocalizedProperty<PropertyGroup<Property>>;

}  // namespace

void TWCompInterface::RegisterProperties(PropertyTable& table) {
  static FramerateProperty framerate(
      "Intrinsic rate of frames in composition. To change preview rate use Time Controls instead",
      "Внутренняя частота кадров композиции. Чтобы изменить частоту кадров при просмотре, используйте Time Controls",
      "", &TWCompInterface::Framerate, [](TWCompInterface& c, unsigned int v) { c.SetFramerate(v); });
  static PixAspectProperty pixel_aspect(
      "Chooses proportions of rectangular pixels. The parameter is used for passing into After Effects ® only",
      "Определяет соотношение сторон прямоугольных пикселей. Параметр используется только для передачи в After "
      "Effects ®",
      "", &TWCompInterface::PixelAspect, [](TWCompInterface& c, const PixelAspectRatio& r) { c.SetPixelAspect(r); });
  static StartFrameProperty start_frame(
      "Number assigned to the first frame in composition", "Номер первого кадра в композиции",
      "", &TWCompInterface::StartFrame, [](TWCompInterface& c, int v) { c.SetStartFrame(v); });
  static WorkAreaProperty work_area(
      "Work area of the composition", "Рабочая область композиции", "", &TWCompInterface::ShownWorkArea,
      [](TWCompInterface& c, Span s) { c.SetShownWorkArea(s.first, s.last); });
  static ExportInaccuracyProperty inaccuracy;
  static TaskTypeProperty task;
  static TransfromModelProperty export_model;
  static ExportGroup export_group(
      "The choice of these parameters affects only the way data are exported from Tarnwick and has no visible "
      "consequences for the video data loaded to Tarnwick",
      "Параметры этой группы влияют только на экспорт данных из Tarnwick. Их изменение не приводит к каким-либо "
      "видимым последствиям внутри Tarnwick",
      1);
  table["Export"] = &export_group;
  export_group["Inaccuracy"] = &inaccuracy;
  export_group["Framerate"] = &framerate;
  export_group["Pixel aspect ratio"] = &pixel_aspect;
  export_group["Transfrom Model"] = &export_model;
  table["Start frame"] = &start_frame;
  table["Task"] = &task;
  table["Work area"] = &work_area;
}
