// The keys the plug-in writes into the host against the keyframe-data text that the application
// writes for the same payload and window: both are fed by the same export models, so every
// block, frame and value must agree, on layers that cover the payload and on layers that cut it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <memory>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "aeplugin/layer_apply.h"
#include "image/bitmask.h"
#include "image/bmp_codec.h"
#include "image/image.h"
#include "interchange/ae5_keyframe_data.h"
#include "interchange/export_model_choice.h"
#include "interchange/keyframe_number_format.h"
#include "tests/aeplugin/apply_fixture.h"
#include "tests/model/project_fixture.h"

namespace {

using aehost::sim::Layer;

// One stream or effect parameter and its key rows as the text prints them.
struct Block {
  std::string id;  // "layer 1", "Transform@0 #2": the effect instance, then the parameter
  std::vector<std::string> rows;
  friend bool operator==(const Block&, const Block&) = default;
};

void PrintTo(const Block& block, std::ostream* out) {
  *out << block.id << " (" << block.rows.size() << " rows)";
  for (const std::string& row : block.rows) *out << "\n   " << row;
}

// The text's writer, noting which effect instance each parameter block belongs to, since the
// text itself names only the effect.
class ReferenceText final : public AE5KeyframeData {
 public:
  using AE5KeyframeData::AE5KeyframeData;
  void SetEffect(const char* name) override {
    ++effects;
    AE5KeyframeData::SetEffect(name);
  }
  void BeginEffectParameter(int index) override {
    instances->push_back(effects - 1);
    AE5KeyframeData::BeginEffectParameter(index);
  }
  int effects = 0;
  std::deque<int>* instances = nullptr;
};

std::string LayerStreamId(const std::string& name) {
  const char* const names[] = {"Position", "Scale", "Rotation"};
  for (int i = 0; i < 3; ++i)
    if (name == names[i]) return "layer " + std::to_string(i + 1);
  return "unknown layer stream " + name;
}

// Blocks start at a header line that does not begin with a tab; the next line names the
// columns; rows follow.
std::vector<Block> ParseText(const std::string& text, std::deque<int> instances) {
  std::vector<Block> blocks;
  std::istringstream in(text);
  std::string line;
  bool column_titles = false;
  while (std::getline(in, line)) {
    if (line.empty() || line.starts_with("Adobe After Effects") || line == "End of Keyframe Data") continue;
    if (line[0] != '\t') {
      std::vector<std::string> fields;
      std::istringstream parts(line);
      for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
      std::string id = LayerStreamId(fields[0]);
      if (fields.size() == 3) {
        id = fields[1] + "@" + std::to_string(instances.front()) + " #" + fields[2].substr(fields[2].find('#') + 1);
        instances.pop_front();
      }
      blocks.push_back({id, {}});
      column_titles = true;
    } else if (column_titles) {
      column_titles = false;
    } else if (!blocks.empty()) {
      blocks.back().rows.push_back(line);
    }
  }
  return blocks;
}

std::string Number(double value) {
  std::ostringstream out;
  write_keyframe_number(out, value);
  return out.str();
}

// The key's composition frame, which must lie exactly on a frame of the rate.
std::string Frame(const aehost::sim::Key& key, aehost::Ratio rate) {
  const std::int64_t ticks = std::int64_t{key.time.value} * rate.num;
  const std::int64_t per_frame = std::int64_t{key.time.scale} * rate.den;
  if (key.time_mode != aehost::kCompTime || ticks % per_frame != 0)
    return "off-frame " + std::to_string(key.time.value) + "/" + std::to_string(key.time.scale);
  return std::to_string(ticks / per_frame);
}

std::string StreamId(const Layer& layer, const aehost::sim::Property* property) {
  for (const auto& [number, stream] : layer.streams)
    if (&stream == property) return "layer " + std::to_string(number);
  for (std::size_t i = 0; i < layer.effects.size(); ++i)
    for (const auto& [index, parameter] : layer.effects[i].parameters)
      if (&parameter == property) return layer.effects[i].name + "@" + std::to_string(i) + " #" + std::to_string(index);
  return "a stream of another layer";
}

// The host's blocks in the order the streams were asked for, each row printed with as many
// values as the text's row has.
std::vector<Block> HostBlocks(const aehost::sim::SimulatedHost& host, const Layer& layer, aehost::Ratio rate,
                              const std::vector<Block>& text) {
  std::vector<Block> blocks;
  for (const auto& stream : host.streams) {
    Block block{StreamId(layer, stream->property), {}};
    const std::size_t at = blocks.size();
    const auto tabs = at < text.size() && !text[at].rows.empty()
                          ? std::count(text[at].rows[0].begin(), text[at].rows[0].end(), '\t')
                          : 4;
    const std::size_t columns = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(tabs - 1, 0, 3));
    for (const auto& key : stream->property->keys) {
      // Appended piece by piece: g++ 12 sees a false overlap in "\t" + text at -O3.
      std::string row(1, '\t');
      row += Frame(key, rate);
      for (std::size_t c = 0; c < columns; ++c) {
        row += '\t';
        row += Number(key.value[c]);
      }
      block.rows.push_back(row);
    }
    blocks.push_back(block);
  }
  return blocks;
}

// Smooth motion: small turns, scales, shears and shifts along a few slow waves.
std::vector<TransformationsPayload::Affine> SmoothMotion(unsigned seed, int frames) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> phase(0, 2 * std::numbers::pi);
  const double p[6] = {phase(rng), phase(rng), phase(rng), phase(rng), phase(rng), phase(rng)};
  std::vector<TransformationsPayload::Affine> list(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const double t = 2 * std::numbers::pi * i / frames;
    const double angle = 0.08 * std::sin(t + p[0]);
    const double scale = 1 + 0.05 * std::sin(1.5 * t + p[1]);
    auto& a = list[static_cast<std::size_t>(i)];
    a.xx = scale * std::cos(angle);
    a.xy = -scale * std::sin(angle) + 0.02 * std::sin(t + p[2]);
    a.yx = scale * std::sin(angle);
    a.yy = scale * std::cos(angle) * (1 + 0.01 * std::sin(2 * t + p[3]));
    a.x = 30 * std::sin(t + p[4]) + 5;
    a.y = 20 * std::cos(0.5 * t + p[5]) - 3;
  }
  return list;
}

struct Rate {
  aehost::Ratio ratio;
  const char* name;
};

struct LayerSpan {
  std::int32_t offset_frames;
  std::int32_t frames;
  const char* name;
};

const ExportModel kModels[] = {ExportModel::Auto,         ExportModel::Translation,  ExportModel::Rigid,
                                ExportModel::RigidScale,   ExportModel::VerticalSkew, ExportModel::UniformScale,
                                ExportModel::MixedTransform, ExportModel::CornerPin};

std::string ModelName(const ::testing::TestParamInfo<ExportModel>& info) {
  return "Model" + std::to_string(static_cast<int>(info.param));
}

class CrossCheck : public ApplyFixture, public ::testing::WithParamInterface<ExportModel> {};

constexpr std::int32_t kFirst = 5;
constexpr int kFrames = 40;

TEST_P(CrossCheck, TheHostsKeysAreTheKeyframeTextsKeys) {
  const ExportModel model = GetParam();
  const std::vector<TransformationsPayload::Affine> motion = SmoothMotion(static_cast<unsigned>(model) + 7, kFrames);
  const Rate rates[] = {{{25, 1}, "25 fps"}, {{30000, 1001}, "30000/1001 fps"}};
  // The payload covers frames 5 to 44; the second layer sits at frame 10 and lasts 20 frames.
  const LayerSpan spans[] = {{0, 100, "covering"}, {10, 20, "offset by 10 frames"}};
  for (const float inaccuracy : {0.0f, 0.5f})
    for (const Rate& rate : rates)
      for (const LayerSpan& span : spans)
        for (const bool bulk : {true, false}) {
          SCOPED_TRACE(testing::Message() << "inaccuracy " << inaccuracy << ", " << rate.name << ", layer "
                                          << span.name << (bulk ? ", bulk" : ", single keys"));
          NewHost();
          if (!bulk) host->RemoveSuite(aehost::kKeyframeSuite, 2);
          host->InstallEffect("Corner Pin");
          host->InstallEffect("Transform");
          Layer* layer = MakeLayer(rate.ratio, 200);
          layer->offset = {static_cast<std::int32_t>(span.offset_frames * rate.ratio.den),
                           static_cast<std::uint32_t>(rate.ratio.num)};
          layer->duration = {static_cast<std::int32_t>(span.frames * rate.ratio.den),
                             static_cast<std::uint32_t>(rate.ratio.num)};
          const TransformationsPayload payload(kFirst, motion, {}, inaccuracy, TaskType::MotionTracking, model);
          ASSERT_EQ(Guarded([&] { ApplyTransformationsToLayer(payload, Handle(layer)); }), aehost::kNoError)
              << ReportTexts().front();

          const std::int32_t first = std::max(kFirst, span.offset_frames);
          const std::int32_t end = std::min(kFirst + kFrames, span.offset_frames + span.frames);
          std::ostringstream text;
          std::deque<int> instances;
          int effects = 0;
          {
            auto producer = choose_export_model(payload, 320, 240);
            producer->Init(payload);
            auto reference = std::make_unique<ReferenceText>(text, first, end - first, 25, 320, 240, 1.0f);
            reference->instances = &instances;
            ReferenceText& counted = *reference;
            producer->SetStorage(std::move(reference));
            while (producer->Step()) {
            }
            effects = counted.effects;
          }
          const std::vector<Block> expected = ParseText(text.str(), instances);
          ASSERT_FALSE(expected.empty());
          EXPECT_THAT(HostBlocks(*host, *layer, rate.ratio, expected), ::testing::ElementsAreArray(expected));
          EXPECT_EQ(layer->effects.size(), static_cast<std::size_t>(effects));
          EXPECT_THAT(host->unbalanced, ::testing::IsEmpty());
        }
}

INSTANTIATE_TEST_SUITE_P(Models, CrossCheck,
                         ::testing::ValuesIn(kModels), ModelName);

}  // namespace

namespace {

// "Transform@1 #2" as "Transform #2": the text does not number the effect instances.
std::string WithoutInstance(std::string id) {
  const auto at = id.find('@');
  if (at != std::string::npos) id.erase(at, id.find(' ', at) - at);
  return id;
}

std::vector<std::string> Fields(const std::string& row) {
  std::vector<std::string> fields;
  std::istringstream parts(row.substr(1));
  for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
  return fields;
}

// Equal frames, and values equal to the text's six significant digits.
void ExpectSameKeys(const std::vector<Block>& host, const std::vector<Block>& text) {
  ASSERT_EQ(host.size(), text.size());
  for (std::size_t b = 0; b < text.size(); ++b) {
    SCOPED_TRACE(text[b].id);
    EXPECT_EQ(WithoutInstance(host[b].id), WithoutInstance(text[b].id));
    ASSERT_EQ(host[b].rows.size(), text[b].rows.size());
    for (std::size_t r = 0; r < text[b].rows.size(); ++r) {
      const std::vector<std::string> got = Fields(host[b].rows[r]);
      const std::vector<std::string> want = Fields(text[b].rows[r]);
      ASSERT_EQ(got.size(), want.size()) << text[b].rows[r];
      EXPECT_EQ(got[0], want[0]) << "the frame";
      for (std::size_t c = 1; c < want.size(); ++c) {
        const double expected = std::stod(want[c]);
        EXPECT_NEAR(std::stod(got[c]), expected, 1e-4 * std::max(1.0, std::abs(expected))) << text[b].rows[r];
      }
    }
  }
}

class SavedProjectCrossCheck : public PluginFixture, public ::testing::WithParamInterface<ExportModel> {
 protected:
  static constexpr int kWidth = 64, kHeight = 48, kFrameCount = 30, kKey = 4;

  // Frames and a still overlay as real pictures of the frame size, a segment tracked over all
  // frames, the export model and inaccuracy; saved as the application saves it.
  static void MakeTrackedProject(test::project_fixture& saved, ExportModel model, float inaccuracy) {
    const img::image<img::bgra> picture(kWidth, kHeight);
    std::filesystem::create_directories(saved.scratch.file("shots"));
    std::filesystem::create_directories(saved.scratch.file("overlay"));
    std::vector<std::string> frames;
    for (int i = 0; i < kFrameCount; ++i) {
      frames.push_back(saved.scratch.file("shots/f" + std::to_string(i) + ".bmp"));
      write_bmp(frames.back(), picture, write_bmp32);
    }
    saved.set_frames(frames, kWidth, kHeight);
    const std::string overlay = saved.scratch.file("overlay/still.bmp");
    write_bmp(overlay, picture, write_bmp32);
    TWSegment& segment = saved.add_segment(kKey, 0, kFrameCount);
    img::bitmask mask(kWidth, kHeight);
    mask.fill(false);
    mask.set(20, 20, true);
    segment.SetMask(mask);
    auto data = std::make_shared<TWSegmentData>();
    const auto motion = SmoothMotion(static_cast<unsigned>(model) + 11, kFrameCount);
    data->backward.assign(motion.begin(), motion.begin() + kKey);
    data->forward.insert(data->forward.end(), motion.begin() + kKey + 1, motion.end());
    segment.SetData(data);
    saved.document.Overlay().frameFiles = {overlay};
    saved.document.Overlay().matchFrame = kKey;
    saved.document.Overlay().trimming = {0, kFrameCount};
    saved.document.UpdateSegmentMap();
    saved.document.SetExportModel(model);
    saved.document.SetExportInaccuracy(inaccuracy);
    saved.save("scene.twp");
  }
};

// A tracked project saved by the application's own code and imported through the built plug-in:
// the overlay layer's keys are those of the keyframe text that the application exports for the
// same project.
TEST_P(SavedProjectCrossCheck, TheImportedLayersKeysAreTheApplicationsKeyframeText) {
  for (const float inaccuracy : {0.0f, 0.5f}) {
    SCOPED_TRACE(testing::Message() << "inaccuracy " << inaccuracy);
    test::project_fixture saved;
    MakeTrackedProject(saved, GetParam(), inaccuracy);
    // The project keeps its motion to six digits: the application's text for the project is
    // that of the project opened again.
    test::project_fixture reopened;
    ASSERT_EQ(reopened.open(saved.project("scene.twp")), "");
    std::ostringstream text;
    reopened.document.ExportKeyframes(text);
    Reload();
    host->InstallEffect("Corner Pin");
    host->InstallEffect("Transform");
    host->NewProject();
    aehost::sim::ImportOptions options;
    ASSERT_EQ(host->ImportFile(saved.project("scene.twp"), options), aehost::kNoError) << ReportTexts().front();
    const auto* comp = reinterpret_cast<const aehost::sim::Item*>(options.item);
    ASSERT_EQ(comp->layers.size(), 2u);
    const Layer& overlay = *comp->layers[1];
    EXPECT_EQ(overlay.source->width, kWidth) << "footage sized from its file";
    EXPECT_EQ(overlay.source->height, kHeight);
    // Without the instance of each effect, which the comparison leaves out.
    const std::vector<Block> expected = ParseText(text.str(), std::deque<int>(64, 0));
    ASSERT_FALSE(expected.empty());
    ExpectSameKeys(HostBlocks(*host, overlay, comp->frame_rate, expected), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Models, SavedProjectCrossCheck,
                         ::testing::ValuesIn(kModels), ModelName);

}  // namespace
