// The keys the plug-in writes into the host against the keyframe-data text that the application
// writes for the same payload and window: both are fed by the same export models, so every
// block, frame and value must agree, on layers that cover the payload and on layers that cut it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <numbers>
#include <random>
#include <sstream>

#include "aeplugin/layer_apply.h"
#include "interchange/ae5_keyframe_data.h"
#include "interchange/export_model_choice.h"
#include "interchange/keyframe_number_format.h"
#include "tests/aeplugin/apply_fixture.h"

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
                         ::testing::Values(ExportModel::Auto, ExportModel::Translation, ExportModel::Rigid,
                                           ExportModel::RigidScale, ExportModel::VerticalSkew,
                                           ExportModel::UniformScale, ExportModel::MixedTransform,
                                           ExportModel::CornerPin),
                         [](const auto& info) { return "Model" + std::to_string(static_cast<int>(info.param)); });

}  // namespace
