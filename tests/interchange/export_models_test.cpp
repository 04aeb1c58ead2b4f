#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "interchange/ae5_keyframe_data.h"
#include "interchange/internal/corner_pin_producer.h"
#include "interchange/export_model_choice.h"
#include "interchange/keyframe_producer.h"
#include "interchange/internal/layer_transform_producers.h"

namespace {

using Affine = types::basic_affine<double>;

const Affine kIdentity{};

// Remembers what a producer hands to its sink, one line per call.
class RecordingStorage : public TW::KeyframeStorage {
 public:
  RecordingStorage(int first, int count, int w, int h, std::vector<std::string>& log) : log_(log) {
    firstFrame = first;
    endFrame = first + count;
    width = w;
    height = h;
  }
  void BeginLayerStream(int property) override { Log("layer " + std::to_string(property)); }
  void SetEffect(const char* name) override { Log(std::string("effect ") + name); }
  void BeginEffectParameter(int index) override { Log("parameter " + std::to_string(index)); }
  void AddKey2(int frame, double x, double y) override {
    std::ostringstream line;
    line << "key " << frame << " " << x << " " << y;
    Log(line.str());
  }
  void AddKey1(int frame, double value) override {
    std::ostringstream line;
    line << "key " << frame << " " << value;
    Log(line.str());
  }

 private:
  void Log(const std::string& line) { log_.push_back(line); }
  std::vector<std::string>& log_;
};

int KeysIn(const std::vector<std::string>& log) {
  int keys = 0;
  for (const std::string& line : log) keys += line.rfind("key ", 0) == 0;
  return keys;
}

const ExportModel kAllModels[] = {ExportModel::Translation,  ExportModel::Rigid,
                                  ExportModel::RigidScale,   ExportModel::VerticalSkew,
                                  ExportModel::UniformScale, ExportModel::MixedTransform,
                                  ExportModel::CornerPin};

// The whole keyframe-data text of one export, driven as the application drives it.
std::string ExportText(ExportModel model, const std::vector<Affine>& motion, int first,
                       float inaccuracy = 0, TaskType task = TaskType::MotionTracking,
                       const Affine& initial = kIdentity) {
  const TransformationsPayload record(first, motion, initial, inaccuracy, task, model);
  std::ostringstream out;
  auto producer = choose_export_model(record, 200, 100);
  producer->Init(record);
  producer->SetStorage(std::make_unique<AE5KeyframeData>(
      out, first, static_cast<int>(motion.size()), 25, 200, 100, 1.0f));
  while (producer->Step()) {
  }
  producer.reset();
  return out.str();
}

const std::string kHeader =
    "Adobe After Effects 5.0 Keyframe Data\n\n"
    "\tUnits Per Second\t25\n"
    "\tSource Width\t200\n"
    "\tSource Height\t100\n"
    "\tSource Pixel Aspect Ratio\t1\n"
    "\tComp Pixel Aspect Ratio\t1\n";
const std::string kTrailer = "\n\nEnd of Keyframe Data\n";

// Each model on two frames of a 200 x 100 frame (centre 100, 50) from frame 5: the identity,
// then a motion the model can carry exactly. Values worked out by hand.
TEST(ExportModels, WriteTheExpectedTextForASmallMotion) {
  struct Case {
    ExportModel model;
    Affine second;
    std::string blocks;
  };
  const Case cases[] = {
      {ExportModel::Translation,
       {10, -4, 1, 0, 0, 1},
       "\nPosition\n\tFrame\tX pixels\tY pixels\tZ pixels\n"
       "\t5\t100\t50\t0\n\t6\t110\t46\t0\n"},
      // A quarter turn that keeps the centre in place.
      {ExportModel::Rigid,
       {150, -50, 0, -1, 1, 0},
       "\nPosition\n\tFrame\tX pixels\tY pixels\tZ pixels\n"
       "\t5\t100\t50\t0\n\t6\t100\t50\t0\n"
       "\nRotation\n\tFrame\tdegrees\n"
       "\t5\t0\n\t6\t90\n"},
      // Twice a quarter turn about the origin.
      {ExportModel::RigidScale,
       {0, 0, 0, -2, 2, 0},
       "\nPosition\n\tFrame\tX pixels\tY pixels\tZ pixels\n"
       "\t5\t100\t50\t0\n\t6\t-100\t200\t0\n"
       "\nScale\n\tFrame\tX percent\tY percent\tZ percent\n"
       "\t5\t100\t100\t0\n\t6\t200\t200\t0\n"
       "\nRotation\n\tFrame\tdegrees\n"
       "\t5\t0\n\t6\t90\n"},
      // Width doubled, then the vertical shear 0.5: atan(0.5) is 26.5651 degrees. The
      // identity's rotation is atan2(-0, 1), a negative zero.
      {ExportModel::VerticalSkew,
       {0, 0, 2, 0, 1, 1},
       "\nPosition\tTransform\tEffect Parameter #2\n\tFrame\tX pixels\tY pixels\n"
       "\t5\t100\t50\n\t6\t200\t150\n"
       "\nUniform Scale\tTransform\tEffect Parameter #3\n\tFrame\n"
       "\t5\t0\n"
       "\nScale Height\tTransform\tEffect Parameter #4\n\tFrame\n"
       "\t5\t100\n\t6\t100\n"
       "\nScale Width\tTransform\tEffect Parameter #5\n\tFrame\n"
       "\t5\t100\n\t6\t200\n"
       "\nSkew\tTransform\tEffect Parameter #6\n\tFrame\n"
       "\t5\t0\n\t6\t26.5651\n"
       "\nSkew Axis\tTransform\tEffect Parameter #7\n\tFrame\tdegrees\n"
       "\t5\t0\n\t6\t0\n"
       "\nRotation\tTransform\tEffect Parameter #8\n\tFrame\tdegrees\n"
       "\t5\t-0\n\t6\t-0\n"},
      // The identity's axis is half of atan2(-0, -0): -90 degrees.
      {ExportModel::UniformScale,
       {0, 0, 0, -2, 2, 0},
       "\nPosition\tTransform\tEffect Parameter #2\n\tFrame\tX pixels\tY pixels\n"
       "\t5\t100\t50\n\t6\t-100\t200\n"
       "\nScale Height\tTransform\tEffect Parameter #4\n\tFrame\n"
       "\t5\t100\n\t6\t200\n"
       "\nSkew\tTransform\tEffect Parameter #6\n\tFrame\n"
       "\t5\t0\n\t6\t0\n"
       "\nSkew Axis\tTransform\tEffect Parameter #7\n\tFrame\tdegrees\n"
       "\t5\t-90\n\t6\t0\n"
       "\nRotation\tTransform\tEffect Parameter #8\n\tFrame\tdegrees\n"
       "\t5\t-0\n\t6\t90\n"},
      // A mirror: the mixed model carries it as a negative width.
      {ExportModel::MixedTransform,
       {0, 0, -1, 0, 0, 1},
       "\nPosition\n\tFrame\tX pixels\tY pixels\tZ pixels\n"
       "\t5\t100\t50\t0\n\t6\t-100\t50\t0\n"
       "\nScale\n\tFrame\tX percent\tY percent\tZ percent\n"
       "\t5\t100\t100\t0\n\t6\t-100\t100\t0\n"
       "\nRotation\n\tFrame\tdegrees\n"
       "\t5\t-0\n\t6\t-0\n"
       "\nSkew\tTransform\tEffect Parameter #6\n\tFrame\n"
       "\t5\t0\n\t6\t0\n"},
      {ExportModel::CornerPin,
       {10, -4, 1, 0, 0, 1},
       "\nUpper Left\tCorner Pin\tEffect Parameter #1\n\tFrame\tX pixels\tY pixels\n"
       "\t5\t0\t0\n\t6\t10\t-4\n"
       "\nUpper Right\tCorner Pin\tEffect Parameter #2\n\tFrame\tX pixels\tY pixels\n"
       "\t5\t200\t0\n\t6\t210\t-4\n"
       "\nLower Left\tCorner Pin\tEffect Parameter #3\n\tFrame\tX pixels\tY pixels\n"
       "\t5\t0\t100\n\t6\t10\t96\n"
       "\nLower Right\tCorner Pin\tEffect Parameter #4\n\tFrame\tX pixels\tY pixels\n"
       "\t5\t200\t100\n\t6\t210\t96\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(display_name(c.model));
    EXPECT_EQ(ExportText(c.model, {kIdentity, c.second}, 5), kHeader + c.blocks + kTrailer);
  }
}

// A smooth motion with a positive determinant that every model can carry.
std::vector<Affine> SmoothMotion(int frames) {
  std::vector<Affine> motion;
  for (int i = 0; i < frames; ++i) {
    const double a = 0.05 * i, s = 1 + 0.01 * i;
    motion.push_back({3.0 * i, -2.0 * i + 0.1 * i * i, s * std::cos(a), -s * std::sin(a) + 0.02 * i,
                      s * std::sin(a), s * std::cos(a)});
  }
  return motion;
}

TEST(ExportModels, CountIsTheNumberOfStepsThatWriteAKey) {
  struct Case {
    ExportModel model;
    int keys_per_frame;  // unthinned: one key per frame in each block
  };
  const Case cases[] = {{ExportModel::Translation, 1},  {ExportModel::Rigid, 2},
                        {ExportModel::RigidScale, 3},   {ExportModel::VerticalSkew, 6},
                        {ExportModel::UniformScale, 5}, {ExportModel::MixedTransform, 4},
                        {ExportModel::CornerPin, 4}};
  const int frames = 9;
  const auto motion = SmoothMotion(frames);
  for (const Case& c : cases) {
    for (TaskType task : {TaskType::MotionTracking, TaskType::MotionCompensation}) {
      for (float inaccuracy : {0.0f, 0.5f, 50.0f}) {
        SCOPED_TRACE(display_name(c.model) + " " + display_name(task) + " " +
                     std::to_string(inaccuracy));
        const TransformationsPayload record(10, motion, {1, 2, 1.1, 0.1, 0, 0.9}, inaccuracy, task,
                                            c.model);
        std::vector<std::string> log;
        auto producer = make_export_model(c.model);
        producer->Init(record);
        EXPECT_EQ(producer->Count(), 0);
        producer->SetStorage(std::make_unique<RecordingStorage>(10, frames, 640, 480, log));
        const int count = producer->Count();
        int steps = 1;
        while (producer->Step()) ++steps;
        EXPECT_EQ(count, steps);
        // The one Uniform Scale key of the vertical-skew model is written besides.
        EXPECT_EQ(KeysIn(log), count + (c.model == ExportModel::VerticalSkew ? 1 : 0));
        if (inaccuracy == 0) {
          EXPECT_EQ(count, c.keys_per_frame * frames);
        } else if (inaccuracy == 50.0f) {
          EXPECT_LT(count, c.keys_per_frame * frames);
        }
      }
    }
  }
}

// The number of key rows in each block, in writing order.
std::vector<int> KeysPerBlock(const std::vector<std::string>& log) {
  std::vector<int> blocks;
  for (const std::string& line : log) {
    if (line.rfind("layer ", 0) == 0 || line.rfind("parameter ", 0) == 0) blocks.push_back(0);
    if (line.rfind("key ", 0) == 0) ++blocks.back();
  }
  return blocks;
}

// A linear part applied about the centre (100, 50) of a 200 x 100 frame, so that only the
// tracks of that part change.
Affine AboutCentre(double xx, double xy, double yx, double yy) {
  return {100 - (xx * 100 + xy * 50), 50 - (yx * 100 + yy * 50), xx, xy, yx, yy};
}

// Three frames, the middle one bumped: the bump is dropped from its track exactly when it lies
// within that track's tolerance, a share of the export inaccuracy (1 pixel here) turned into
// the track's units by the frame size (200 x 100, diagonal 223.607).
TEST(ExportModels, EachTrackIsThinnedAtItsOwnShareOfTheInaccuracy) {
  struct Case {
    const char* name;
    ExportModel model;
    std::size_t block;  // in writing order
    double tolerance;
    bool angle;  // the track holds radians: a bump of a is 1 - cos a off the chord
    Affine (*bump)(double);
  };
  const auto shift = [](double d) { return Affine{0, d, 1, 0, 0, 1}; };
  const auto turn = [](double a) {
    return AboutCentre(std::cos(a), -std::sin(a), std::sin(a), std::cos(a));
  };
  const auto grow = [](double d) { return AboutCentre(1 + d, 0, 0, 1 + d); };
  const auto taller = [](double d) { return AboutCentre(1, 0, 0, 1 + d); };
  const auto wider = [](double d) { return AboutCentre(1 + d, 0, 0, 1); };
  const auto sheared = [](double d) { return AboutCentre(1, d, 0, 1); };
  const double diagonal = 223.60679774997897;
  const Case cases[] = {
      {"translation position", ExportModel::Translation, 0, 1, false, shift},
      {"rigid position", ExportModel::Rigid, 0, 0.5, false, shift},
      {"rigid rotation", ExportModel::Rigid, 1, 0.5 * std::sqrt(2) / diagonal, true, turn},
      {"rigid-scale position", ExportModel::RigidScale, 0, 1.0 / 3, false, shift},
      {"rigid-scale scale", ExportModel::RigidScale, 1, 2.0 / 3 / diagonal, false, grow},
      {"vertical-skew position", ExportModel::VerticalSkew, 0, 0.2, false, shift},
      {"vertical-skew height", ExportModel::VerticalSkew, 2, 0.4 / 100, false, taller},
      {"vertical-skew width", ExportModel::VerticalSkew, 3, 0.4 / 200, false, wider},
      {"uniform-scale position", ExportModel::UniformScale, 0, 0.25, false, shift},
      {"uniform-scale scale", ExportModel::UniformScale, 1, 0.5 / diagonal, false, grow},
      {"mixed position", ExportModel::MixedTransform, 0, 0.25, false, shift},
      {"mixed scale", ExportModel::MixedTransform, 1, 0.5 / 200, false, wider},
      {"mixed skew", ExportModel::MixedTransform, 3, 0.5 / 200, false, sheared},
      {"corner pin", ExportModel::CornerPin, 0, 1, false, shift},
  };
  for (const Case& c : cases) {
    const double limit = c.angle ? std::acos(1 - c.tolerance * c.tolerance) : c.tolerance;
    for (const auto& [factor, kept] : {std::pair{0.98, 2}, std::pair{1.02, 3}}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(factor));
      const std::vector<Affine> motion{kIdentity, c.bump(factor * limit), kIdentity};
      const TransformationsPayload record(0, motion, kIdentity, 1, TaskType::MotionTracking,
                                          c.model);
      std::vector<std::string> log;
      auto producer = make_export_model(c.model);
      producer->Init(record);
      producer->SetStorage(std::make_unique<RecordingStorage>(0, 3, 200, 100, log));
      while (producer->Step()) {
      }
      EXPECT_EQ(KeysPerBlock(log).at(c.block), kept);
    }
  }
}

TEST(ExportModels, AStreamOpensInTheStepThatWritesThePreviousTracksLastKey) {
  const std::vector<Affine> motion{kIdentity};
  const TransformationsPayload record(0, motion, kIdentity, 0, TaskType::MotionTracking,
                                      ExportModel::RigidScale);
  std::vector<std::string> log;
  RigidScaleProducer producer;
  producer.Init(record);
  producer.SetStorage(std::make_unique<RecordingStorage>(0, 1, 720, 575, log));
  EXPECT_EQ(log, (std::vector<std::string>{"layer 1"}));
  EXPECT_TRUE(producer.Step());
  EXPECT_EQ(log, (std::vector<std::string>{"layer 1", "key 0 360 287.5", "layer 2"}));
  EXPECT_TRUE(producer.Step());
  EXPECT_FALSE(producer.Step());
  EXPECT_EQ(log, (std::vector<std::string>{"layer 1", "key 0 360 287.5", "layer 2", "key 0 100 100",
                                           "layer 3", "key 0 0"}));
}

TEST(ExportModels, TrackingWritesTheMotionAfterTheInitialOneAndCompensationItsInverse) {
  // The position written is the frame centre (50, 25) under G.
  struct Case {
    TaskType task;
    Affine stored;
    Affine initial;
    double x, y;
  };
  const Case cases[] = {
      {TaskType::MotionTracking, kIdentity, {5, 6, 2, 0, 0, 2}, 105, 56},
      {TaskType::MotionTracking, {1, 1, 1, 0, 0, 1}, {0, 0, 0, -1, 1, 0}, -24, 51},
      {TaskType::MotionCompensation, {7, -3, 1, 0, 0, 1}, {5, 6, 2, 0, 0, 2}, 43, 28},
      {TaskType::MotionCompensation, {0, 0, 2, 0, 0, 4}, kIdentity, 25, 6.25},
  };
  for (const Case& c : cases) {
    const std::vector<Affine> motion{c.stored};
    const TransformationsPayload record(0, motion, c.initial, 0, c.task, ExportModel::Translation);
    std::vector<std::string> log;
    TranslationProducer producer;
    producer.Init(record);
    producer.SetStorage(std::make_unique<RecordingStorage>(0, 1, 100, 50, log));
    EXPECT_FALSE(producer.Step());
    std::ostringstream expected;
    expected << "key 0 " << c.x << " " << c.y;
    EXPECT_EQ(log.back(), expected.str());
  }

  // For any motion, G is F after I, or F's inverse: compare the transformations themselves.
  const Affine f{3, -1, 1.2, 0.3, -0.2, 0.8}, i{-4, 2, 0.9, -0.1, 0.2, 1.1};
  const std::vector<Affine> motion{f};
  const TransformationsPayload tracking(0, motion, i, 0, TaskType::MotionTracking,
                                        ExportModel::Auto);
  const TransformationsPayload compensation(0, motion, i, 0, TaskType::MotionCompensation,
                                            ExportModel::Auto);
  for (const auto& [record, expected] :
       {std::pair{&tracking, types::compose(f, i)}, std::pair{&compensation, types::inverse(f)}}) {
    const Affine g = written_motion(*record, f);
    for (const types::basic_point<double> p :
         {types::basic_point<double>{0, 0}, {10, 0}, {0, 10}}) {
      EXPECT_NEAR(types::apply(g, p).x, types::apply(expected, p).x, 1e-12);
      EXPECT_NEAR(types::apply(g, p).y, types::apply(expected, p).y, 1e-12);
    }
  }
}

TEST(ExportModels, AWindowAfterTheRecordsFirstFrameStartsInsideTheList) {
  std::vector<Affine> motion;
  for (int i = 0; i < 6; ++i) motion.push_back({double(i), 0, 1, 0, 0, 1});
  const TransformationsPayload record(100, motion, kIdentity, 0, TaskType::MotionTracking,
                                      ExportModel::Translation);
  std::vector<std::string> log;
  TranslationProducer producer;
  producer.Init(record);
  producer.SetStorage(std::make_unique<RecordingStorage>(103, 2, 10, 10, log));
  while (producer.Step()) {
  }
  EXPECT_EQ(log, (std::vector<std::string>{"layer 1", "key 103 8 5", "key 104 9 5"}));
}

TEST(ExportModels, AWindowOutsideTheRecordIsRefused) {
  const std::vector<Affine> motion(4);
  const TransformationsPayload record(10, motion, kIdentity, 0, TaskType::MotionTracking,
                                      ExportModel::Translation);
  for (const auto& [first, count] : {std::pair{9, 2}, std::pair{12, 3}}) {
    std::vector<std::string> log;
    TranslationProducer producer;
    producer.Init(record);
    EXPECT_THROW(producer.SetStorage(std::make_unique<RecordingStorage>(first, count, 10, 10, log)),
                 KeyframeExportError);
    EXPECT_TRUE(log.empty());
  }
}

TEST(ExportModels, AnEmptyWindowWritesNoKey) {
  const std::vector<Affine> motion(3);
  for (ExportModel model : kAllModels) {
    SCOPED_TRACE(display_name(model));
    const TransformationsPayload record(0, motion, kIdentity, 1, TaskType::MotionTracking, model);
    std::vector<std::string> log;
    auto producer = make_export_model(model);
    producer->Init(record);
    producer->SetStorage(std::make_unique<RecordingStorage>(1, 0, 10, 10, log));
    EXPECT_EQ(producer->Count(), 0);
    const auto opened = log;
    EXPECT_FALSE(producer->Step());
    EXPECT_FALSE(producer->Step());
    EXPECT_EQ(log, opened);
    EXPECT_EQ(KeysIn(log), 0);
  }
}

TEST(ExportModels, AFrameTheModelCannotExpressRefusesTheExportNamingIt) {
  const Affine mirrored{0, 0, -1, 0, 0, 1};
  const Affine singular{0, 0, 1, 2, 2, 4};   // rank 1, its second column non-zero
  const Affine flattened{0, 0, 1, 0, 0, 0};  // second column zero
  struct Case {
    ExportModel model;
    TaskType task;
    Affine bad;
    bool refused;
  };
  const TaskType track = TaskType::MotionTracking, compensate = TaskType::MotionCompensation;
  const Case cases[] = {
      {ExportModel::VerticalSkew, track, mirrored, true},
      {ExportModel::VerticalSkew, track, singular, true},
      {ExportModel::UniformScale, track, mirrored, true},
      {ExportModel::UniformScale, track, singular, true},
      {ExportModel::MixedTransform, track, mirrored, false},
      {ExportModel::MixedTransform, track, singular, false},
      {ExportModel::MixedTransform, track, flattened, true},
      {ExportModel::Translation, track, singular, false},
      {ExportModel::Rigid, track, mirrored, false},
      {ExportModel::CornerPin, track, singular, false},
      {ExportModel::CornerPin, compensate, mirrored, false},
      {ExportModel::Translation, compensate, singular, true},
      {ExportModel::RigidScale, compensate, singular, true},
      {ExportModel::CornerPin, compensate, singular, true},
      {ExportModel::MixedTransform, compensate, singular, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(display_name(c.model) + " " + display_name(c.task));
    // Frames 20 to 24; 22 and 23 are the bad ones.
    const std::vector<Affine> motion{kIdentity, kIdentity, c.bad, c.bad, kIdentity};
    const TransformationsPayload record(20, motion, kIdentity, 0.5f, c.task, c.model);
    std::vector<std::string> log;
    auto producer = make_export_model(c.model);
    producer->Init(record);
    try {
      producer->SetStorage(std::make_unique<RecordingStorage>(20, 5, 100, 100, log));
      EXPECT_FALSE(c.refused);
      while (producer->Step()) {
      }
      for (const std::string& line : log) {
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
        EXPECT_EQ(line.find("inf"), std::string::npos) << line;
      }
    } catch (const KeyframeExportError& e) {
      EXPECT_TRUE(c.refused) << e.what();
      std::string name = display_name(c.model);
      if (const auto at = name.find("&&"); at != std::string::npos) name.erase(at, 1);
      EXPECT_EQ(e.what(), "Cannot export frame 22 as \"" + name +
                              "\": the model cannot express its transformation (mirrored, "
                              "degenerate or not invertible)");
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST(ExportModels, ASecondStorageFinishesTheFirstAndIsFilledAfresh) {
  const auto motion = SmoothMotion(4);
  const TransformationsPayload record(0, motion, kIdentity, 0, TaskType::MotionTracking,
                                      ExportModel::CornerPin);
  std::ostringstream first_text;
  std::vector<std::string> log;
  CornerPinProducer producer;
  producer.Init(record);
  producer.SetStorage(std::make_unique<AE5KeyframeData>(first_text, 0, 4, 25, 200, 100, 1.0f));
  EXPECT_EQ(producer.Count(), 16);
  producer.SetStorage(std::make_unique<RecordingStorage>(1, 2, 200, 100, log));
  EXPECT_EQ(first_text.str(),
            kHeader +
                "\nUpper Left\tCorner Pin\tEffect Parameter #1\n\tFrame\tX pixels\tY pixels\n" +
                kTrailer);
  EXPECT_EQ(producer.Count(), 8);
  EXPECT_EQ(log, (std::vector<std::string>{"effect Corner Pin", "parameter 1"}));
  EXPECT_TRUE(producer.Step());
  EXPECT_EQ(log.back(), "key 1 3 -1.9");  // frame 1 of the motion moves the origin by (3, -1.9)
}

}  // namespace
