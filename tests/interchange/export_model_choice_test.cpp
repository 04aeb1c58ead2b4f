#include "interchange/export_model_choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "interchange/internal/corner_pin_producer.h"
#include "interchange/internal/layer_transform_producers.h"
#include "interchange/internal/transform_effect_producers.h"

namespace {

using Affine = types::basic_affine<double>;

Affine Turn(double angle, double scale = 1) {
  return {0,
          0,
          scale * std::cos(angle),
          -scale * std::sin(angle),
          scale * std::sin(angle),
          scale * std::cos(angle)};
}

const std::type_info& ModelOf(const KeyframeProducer* producer) {
  return producer ? typeid(*producer) : typeid(void);
}

TEST(ExportModelChoice, AutoPicksTheFirstModelThatKeepsTheCornersWithinTheInaccuracy) {
  struct Case {
    const char* name;
    std::vector<Affine> motion;
    float inaccuracy;
    int width, height;
    const std::type_info& model;
    TaskType task = TaskType::MotionTracking;
    Affine initial = {};
  };
  const Affine wide_x{0, 0, 1.5, 0, 0, 1};  // on a 2 x 0 frame its corner error is 0.5
  const Case cases[] = {
      {"identities", {{}, {}, {}}, 1, 640, 480, typeid(TranslationProducer)},
      {"no transformation", {}, 1, 640, 480, typeid(TranslationProducer)},
      {"translations play no role",
       {{300, -70, 1, 0, 0, 1}},
       0,
       640,
       480,
       typeid(TranslationProducer)},
      // Inaccuracy 0 still tolerates a corner error just below 0.01 pixel.
      {"below the smallest threshold",
       {{0, 0, 1 + 0.0099 / 320, 0, 0, 1}},
       0,
       640,
       480,
       typeid(TranslationProducer)},
      {"above the smallest threshold",
       {{0, 0, 1 + 0.0101 / 320, 0, 0, 1}},
       0.005f,
       640,
       480,
       typeid(RigidScaleProducer)},
      {"a negative inaccuracy squares to a small threshold",
       {{0, 0, 1 + 0.0101 / 320, 0, 0, 1}},
       -0.005f,
       640,
       480,
       typeid(RigidScaleProducer)},
      {"rotation beyond the inaccuracy", {{}, Turn(0.01)}, 1, 640, 480, typeid(RigidProducer)},
      {"rotation within the inaccuracy",
       {{}, Turn(0.001)},
       1,
       640,
       480,
       typeid(TranslationProducer)},
      {"rotation with scale", {Turn(0.3, 1.2)}, 1, 640, 480, typeid(RigidScaleProducer)},
      {"strong shear", {{0, 0, 1, 0.3, 0, 1}}, 1, 640, 480, typeid(MixedTransformProducer)},
      {"an error equal to the threshold fails", {wide_x}, 0.5f, 2, 0, typeid(RigidScaleProducer)},
      {"an error just below it passes",
       {{0, 0, 1.4999, 0, 0, 1}},
       0.5f,
       2,
       0,
       typeid(TranslationProducer)},
      {"one failing frame is enough",
       {{}, {}, {0, 0, 1, 0.3, 0, 1}, {}},
       1,
       640,
       480,
       typeid(MixedTransformProducer)},
      // The models write F after the initial transformation: its scale must count.
      {"initial scale under tracking",
       {{5, 0, 1, 0, 0, 1}, {9, 1, 1, 0, 0, 1}},
       1,
       640,
       480,
       typeid(RigidScaleProducer),
       TaskType::MotionTracking,
       {0, 0, 2, 0, 0, 2}},
      {"initial shear under tracking",
       {{}},
       1,
       640,
       480,
       typeid(MixedTransformProducer),
       TaskType::MotionTracking,
       {0, 0, 1, 0.5, 0, 1}},
      {"initial transformation unused under compensation",
       {{5, 0, 1, 0, 0, 1}},
       1,
       640,
       480,
       typeid(TranslationProducer),
       TaskType::MotionCompensation,
       {0, 0, 2, 0, 0, 2}},
      {"compensation tests the inverse",
       {Turn(0.2, 2)},
       1,
       640,
       480,
       typeid(RigidScaleProducer),
       TaskType::MotionCompensation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TransformationsPayload record(0, c.motion, c.initial, c.inaccuracy, c.task,
                                        ExportModel::Auto);
    const auto producer = choose_export_model(record, c.width, c.height);
    EXPECT_EQ(ModelOf(producer.get()), c.model) << ModelOf(producer.get()).name();
  }
}

TEST(ExportModelChoice, ANamedModelIsHonouredWhateverTheMotion) {
  struct Case {
    ExportModel model;
    const std::type_info& type;
  };
  const Case cases[] = {
      {ExportModel::Translation, typeid(TranslationProducer)},
      {ExportModel::Rigid, typeid(RigidProducer)},
      {ExportModel::RigidScale, typeid(RigidScaleProducer)},
      {ExportModel::VerticalSkew, typeid(VerticalSkewProducer)},
      {ExportModel::UniformScale, typeid(UniformScaleProducer)},
      {ExportModel::MixedTransform, typeid(MixedTransformProducer)},
      {ExportModel::CornerPin, typeid(CornerPinProducer)},
  };
  const std::vector<Affine> identities(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(display_name(c.model));
    const TransformationsPayload record(0, identities, {}, 1, TaskType::MotionTracking, c.model);
    EXPECT_EQ(ModelOf(choose_export_model(record, 640, 480).get()), c.type);
    EXPECT_EQ(ModelOf(make_export_model(c.model).get()), c.type);
  }
  EXPECT_EQ(make_export_model(ExportModel::Auto), nullptr);
  EXPECT_EQ(make_export_model(static_cast<ExportModel>(8)), nullptr);
  EXPECT_EQ(make_export_model(static_cast<ExportModel>(-1)), nullptr);
}

}  // namespace
