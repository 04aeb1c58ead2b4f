// The keyframe writer inside the host: the frame window it reads from the layer, where keys
// land in time, bulk against single insertion, the undo entry, and failures at every step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "aeplugin/layer_apply.h"
#include "tests/aeplugin/apply_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using aehost::sim::Layer;

constexpr char kNothingToApply[] =
    "The layer's time span holds no frame of the transformations: nothing was applied.";
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

class Writer : public ApplyFixture {
 protected:
  aehost::Err Apply(Layer* layer, std::int32_t first, const std::vector<Affine>& list,
                    ExportModel model = ExportModel::Translation) {
    const TransformationsPayload payload(first, list, {}, 0, TaskType::MotionTracking, model);
    return Guarded([&] { ApplyTransformationsToLayer(payload, Handle(layer)); });
  }
  // The operations of the writer's own host calls, in order.
  std::vector<std::string> KeyCalls() const {
    static const std::set<std::string> kept{"StartUndoGroup",  "EndUndoGroup",     "GetNewLayerStream",
                                            "DisposeStream",   "StartAddKeyframes", "AddKeyframes",
                                            "SetAddKeyframe",  "EndAddKeyframes",   "InsertKeyframe",
                                            "SetKeyframeValue"};
    std::vector<std::string> calls;
    for (const std::string& call : host->call_log)
      if (kept.count(call) != 0) calls.push_back(call);
    return calls;
  }
  static std::size_t Keys(const Layer& layer) {
    std::size_t keys = 0;
    for (const auto& [number, stream] : layer.streams) keys += stream.keys.size();
    for (const auto& effect : layer.effects)
      for (const auto& [index, parameter] : effect.parameters) keys += parameter.keys.size();
    return keys;
  }
};

struct WindowCase {
  const char* name;
  aehost::Ratio rate;
  aehost::Time offset;    // the layer's place in the composition
  aehost::Time in_point;  // layer time
  aehost::Time duration;
  std::int32_t first;  // the payload's
  int count;
  // The first and last key's time values (scale: the rate's numerator), or none.
  std::optional<std::pair<std::int64_t, std::int64_t>> keys;
  const char* report;
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

const WindowCase kWindows[] = {
    {"InPointAfterThePayloadsStart", {25, 1}, {0, 1}, {2, 1}, {8, 1}, 0, 100, {{50, 99}}, nullptr},
    {"PayloadStartAfterTheInPoint", {25, 1}, {0, 1}, {2, 1}, {8, 1}, 60, 20, {{60, 79}}, nullptr},
    {"LayerEndsBeforeThePayload", {25, 1}, {0, 1}, {0, 1}, {3, 1}, 0, 100, {{0, 74}}, nullptr},
    {"AnOffsetMovesTheWindow", {25, 1}, {10, 25}, {0, 1}, {1, 1}, 0, 100, {{10, 34}}, nullptr},
    {"AnOffsetAndAnInPoint", {25, 1}, {10, 25}, {5, 25}, {1, 1}, 0, 100, {{15, 39}}, nullptr},
    // Frame 58 at 58·1001/30000 s, not at 58/29 s.
    {"NtscFramesLieOnTheirFrames", {30000, 1001}, {0, 1}, {0, 1}, {10, 1}, 58, 3, {{58 * 1001, 60 * 1001}}, nullptr},
    {"NtscWithAnOffset", {30000, 1001}, {10 * 1001, 30000}, {0, 1}, {1, 1}, 0, 100, {{10 * 1001, 38 * 1001}}, nullptr},
    {"LayerWhollyBeforeThePayload", {25, 1}, {0, 1}, {0, 1}, {2, 1}, 60, 10, std::nullopt, kNothingToApply},
    // The payload's first frame comes from outside: first + count past 2^31 must neither wrap
    // nor lose the frames that do exist.
    {"FirstFrameNear2To31", {25, 1}, {0, 1}, {0, 1}, {kMax, 1}, kMax - 5, 10, {{kMax - 5, kMax - 1}}, nullptr},
    {"FramesPastTheHostsTimeRange", {30000, 1001}, {0, 1}, {0, 1}, {kMax, 1}, kMax - 5, 10, std::nullopt,
     "Exception: frame 2147483642 lies outside the host's time range at 30000/1001 frames per second"},
};

class WriterWindow : public Writer, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WriterWindow, KeysCoverTheLayersSpanWithinThePayload) {
  const WindowCase& c = GetParam();
  Layer* layer = MakeLayer(c.rate, 10);
  layer->offset = c.offset;
  layer->in_point = c.in_point;
  layer->duration = c.duration;
  // Straight shifts: thinning keeps the first and the last key of the window.
  Apply(layer, c.first, Shifts(c.count));
  const auto& keys = layer->streams[1].keys;
  if (!c.keys) {
    EXPECT_THAT(keys, IsEmpty());
  } else {
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys.front().time.value, c.keys->first);
    EXPECT_EQ(keys.back().time.value, c.keys->second);
    for (const auto& key : keys) {
      EXPECT_EQ(key.time.scale, static_cast<std::uint32_t>(c.rate.num));
      EXPECT_EQ(key.time_mode, aehost::kCompTime);
    }
  }
  if (c.report == nullptr) {
    EXPECT_THAT(ReportTexts(), IsEmpty());
  } else {
    EXPECT_THAT(ReportTexts(), ElementsAre(c.report));
  }
  EXPECT_THAT(host->open_groups, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Windows, WriterWindow, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Writer, BulkAdditionsCommitEachStreamBeforeItGoesAndAllInsideTheGroup) {
  Layer* layer = MakeLayer({25, 1}, 10);
  const auto list = Curve(2);
  Apply(layer, 0, list, ExportModel::Rigid);
  EXPECT_THAT(KeyCalls(), ElementsAre("StartUndoGroup", "GetNewLayerStream", "StartAddKeyframes", "AddKeyframes",
                                      "SetAddKeyframe", "AddKeyframes", "SetAddKeyframe", "EndAddKeyframes",
                                      "DisposeStream", "GetNewLayerStream", "StartAddKeyframes", "AddKeyframes",
                                      "SetAddKeyframe", "AddKeyframes", "SetAddKeyframe", "EndAddKeyframes",
                                      "DisposeStream", "EndUndoGroup"));
  ASSERT_EQ(layer->streams[1].keys.size(), 2u);
  for (const auto& key : layer->streams[1].keys) EXPECT_EQ(key.value[2], 0) << "a position's third component";
  EXPECT_EQ(layer->streams[1].keys[1].value[0], 0.5 + 160);
}

TEST_F(Writer, WithoutBulkAdditionEveryKeyIsInsertedAndNoGroupIsOpened) {
  host->RemoveSuite(aehost::kKeyframeSuite, 2);
  Layer* layer = MakeLayer({25, 1}, 10);
  const auto list = Curve(2);
  Apply(layer, 0, list, ExportModel::Rigid);
  EXPECT_THAT(KeyCalls(), ElementsAre("GetNewLayerStream", "InsertKeyframe", "SetKeyframeValue", "InsertKeyframe",
                                      "SetKeyframeValue", "DisposeStream", "GetNewLayerStream", "InsertKeyframe",
                                      "SetKeyframeValue", "InsertKeyframe", "SetKeyframeValue", "DisposeStream"));
  EXPECT_EQ(Keys(*layer), 4u);
  for (const auto& entry : host->undo_history) EXPECT_NE(entry.name, "Apply Transform to Layer");
}

TEST_F(Writer, OneUndoEntryHoldsEveryCommittedKeyAndEffect) {
  host->InstallEffect("Transform");
  Layer* layer = MakeLayer({25, 1}, 10);
  auto list = Curve(6);
  for (std::size_t i = 0; i < list.size(); ++i) list[i].xy = 0.01 * static_cast<double>(i * i);
  Apply(layer, 0, list, ExportModel::MixedTransform);
  ASSERT_EQ(host->undo_history.size(), 1u);
  const auto& entry = host->undo_history[0];
  EXPECT_EQ(entry.name, "Apply Transform to Layer");
  EXPECT_EQ(entry.parent, -1);
  std::size_t committed = 0;
  for (const std::string& edit : entry.edits)
    if (edit.starts_with("add keyframes ")) committed += std::stoul(edit.substr(14));
  EXPECT_EQ(committed, Keys(*layer));
  EXPECT_GT(Keys(*layer), 6u);
  EXPECT_EQ(std::count(entry.edits.begin(), entry.edits.end(), "apply effect Transform"), 1);
  EXPECT_THAT(host->open_groups, IsEmpty());
}

TEST_F(Writer, AMissingCornerPinIsTheHostsRefusalToApplyIt) {
  Layer* layer = MakeLayer({25, 1}, 10);
  const auto list = Curve(3);
  EXPECT_EQ(Apply(layer, 0, list, ExportModel::CornerPin), aehost::sim::kErrBadHandle);
  EXPECT_THAT(ReportTexts(), ElementsAre("Error while applying effect."));
  EXPECT_THAT(host->open_groups, IsEmpty());
}

struct FailureCase {
  const char* name;
  const char* operation;  // the failing call, or a suite taken away ("suite <name> <version>")
  int k;
  bool bulk;
  const char* report;  // empty: none (a missing suite)
  std::size_t keys;    // left in the layer
  bool group_left_open;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// Four keys on one stream; the driver makes the first source-item and dimensions calls.
const FailureCase kFailures[] = {
    {"StreamSuite", "suite AEGP Stream Suite 4", 0, true, "", 0, false},
    {"KeyframeSuite1", "suite AEGP Keyframe Suite 1", 0, false, "", 0, false},
    {"EffectSuite", "suite AEGP Effect Suite 1", 0, true, "", 0, false},
    {"InPoint", "GetLayerInPoint", 1, true, "Error while getting layer's in-point.", 0, false},
    {"Duration", "GetLayerDuration", 1, true, "Error while getting layer's duration.", 0, false},
    {"SourceItem", "GetLayerSourceItem", 2, true, "Error while getting layer's source item.", 0, false},
    {"Dimensions", "GetItemDimensions", 2, true, "Error while getting item's dimensions.", 0, false},
    {"StartUndoGroup", "StartUndoGroup", 1, true, "Error while starting undo group.", 0, false},
    {"NewStream", "GetNewLayerStream", 1, true, "Error while getting new layer's stream.", 0, false},
    {"StartAddition", "StartAddKeyframes", 1, true, "Error while starting bulk keyframe addition.", 0, false},
    {"ThirdBulkKey", "AddKeyframes", 3, true, "Error while adding keyframe (bulk).", 2, false},
    {"ThirdBulkValue", "SetAddKeyframe", 3, true, "Error while setting keyframe value (bulk).", 3, false},
    {"ThirdKey", "InsertKeyframe", 3, false, "Error while inserting keyframe.", 2, false},
    {"ThirdValue", "SetKeyframeValue", 3, false, "Error while setting keyframe value.", 3, false},
    {"Commit", "EndAddKeyframes", 1, true, "Error while ending bulk keyframe addition.", 0, false},
    {"DisposeStream", "DisposeStream", 1, true, "Error while disposing stream.", 4, false},
    {"EndUndoGroup", "EndUndoGroup", 1, true, "Error while ending undo group.", 4, true},
};

class WriterFailure : public Writer, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WriterFailure, LeavesSuitesBalancedTheGroupClosedAndEarlierKeysKept) {
  const FailureCase& c = GetParam();
  if (!c.bulk) host->RemoveSuite(aehost::kKeyframeSuite, 2);
  const std::string operation = c.operation;
  if (operation.starts_with("suite ")) {
    const std::size_t version_at = operation.rfind(' ');
    host->RemoveSuite(operation.substr(6, version_at - 6), std::stoi(operation.substr(version_at + 1)));
  } else {
    host->FailCall(operation, c.k, 23);
  }
  Layer* layer = MakeLayer({25, 1}, 10);
  const auto list = Curve(4);
  EXPECT_NE(Apply(layer, 0, list), aehost::kNoError);
  if (*c.report == '\0') {
    EXPECT_THAT(ReportTexts(), IsEmpty());
  } else {
    EXPECT_THAT(ReportTexts(), ElementsAre(c.report));
  }
  EXPECT_EQ(Keys(*layer), c.keys);
  EXPECT_EQ(host->open_groups.size(), c.group_left_open ? 1u : 0u);
  EXPECT_THAT(host->unbalanced, IsEmpty());
  // Every handle is given back, except the one whose refusal the test injects.
  for (const auto& stream : host->streams) EXPECT_TRUE(stream->disposed || operation == "DisposeStream");
  for (const auto& addition : host->additions) EXPECT_TRUE(addition->ended || operation == "EndAddKeyframes");
  for (const auto& dialog : host->dialogs) EXPECT_TRUE(dialog->ended) << "the progress dialog is destroyed";
  EXPECT_TRUE(host->main_window->enabled);
}

INSTANTIATE_TEST_SUITE_P(Steps, WriterFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
