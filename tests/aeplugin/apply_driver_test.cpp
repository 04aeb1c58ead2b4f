// The apply run around the writer: the layer it takes, the progress dialog over the host's
// window, the host's message pump between steps, Cancel, and the idle hook meanwhile.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "aeplugin/layer_apply.h"
#include "aeplugin/plugin_tasks.h"
#include "tests/aeplugin/apply_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using aehost::sim::Layer;

constexpr char kNothingToApply[] =
    "The layer's time span holds no frame of the transformations: nothing was applied.";

class Driver : public ApplyFixture {
 protected:
  void SetUp() override {
    ApplyFixture::SetUp();
    layer = MakeLayer({25, 1}, 100);
  }
  // The run's result, or nullopt when it raised (then reported in the host).
  std::optional<bool> Apply(aehost::LayerH target, int frames = 10, std::int32_t first = 0) {
    const auto list = Curve(frames);
    const TransformationsPayload payload(first, list, {}, 0, TaskType::MotionTracking, ExportModel::Translation);
    std::optional<bool> result;
    Guarded([&] { result = ApplyTransformationsToLayer(payload, target); });
    return result;
  }
  const aehost::sim::Dialog& OnlyDialog() const {
    EXPECT_EQ(host->dialogs.size(), 1u);
    return *host->dialogs.at(0);
  }
  std::size_t PositionKeys() const { return layer->streams[1].keys.size(); }

  Layer* layer = nullptr;
};

TEST_F(Driver, ShowsEachStepOverTheDisabledMainWindowAndEndsAtOneShortOfTheCount) {
  std::vector<bool> main_window_enabled;
  std::vector<std::string> texts;
  host->during_pump = [&] {
    main_window_enabled.push_back(host->main_window->enabled);
    texts.push_back(host->dialogs.at(0)->controls.at(1005).text);
  };
  EXPECT_EQ(Apply(Handle(layer)), true);
  const auto& dialog = OnlyDialog();
  EXPECT_EQ(dialog.resource_id, 202);
  EXPECT_EQ(dialog.caption, "Application of transforms to layer...");
  EXPECT_EQ(dialog.owner, reinterpret_cast<aehost::WindowH>(host->main_window));
  EXPECT_FALSE(dialog.modal);
  EXPECT_TRUE(dialog.centered);
  EXPECT_EQ(dialog.controls.at(2).text, "Cancel");
  EXPECT_EQ(dialog.progress_low, 0);
  EXPECT_EQ(dialog.progress_high, 10);
  EXPECT_EQ(dialog.controls.at(1005).text, "9 / 10");
  EXPECT_EQ(dialog.progress_pos, 9);
  EXPECT_TRUE(dialog.ended) << "destroyed";
  EXPECT_EQ(host->pumps, 9);
  EXPECT_THAT(texts, ElementsAre("1 / 10", "2 / 10", "3 / 10", "4 / 10", "5 / 10", "6 / 10", "7 / 10", "8 / 10",
                                 "9 / 10"));
  EXPECT_EQ(std::count(main_window_enabled.begin(), main_window_enabled.end(), true), 0);
  EXPECT_TRUE(host->main_window->enabled);
  EXPECT_EQ(PositionKeys(), 10u);
  EXPECT_THAT(host->boxes, IsEmpty());
  EXPECT_THAT(ReportTexts(), IsEmpty());
}

TEST_F(Driver, CancelStopsTheRunWithOneBoxAndKeepsTheKeysWrittenSoFar) {
  host->cancel_after_pumps = 3;
  EXPECT_EQ(Apply(Handle(layer)), true);
  ASSERT_EQ(host->boxes.size(), 1u);
  EXPECT_EQ(host->boxes[0].text, "Application of transforms to layer interrupted by user.\n");
  EXPECT_EQ(host->boxes[0].style, aehost::kBoxOk | aehost::kBoxIconExclamation);
  EXPECT_EQ(host->pumps, 3);
  EXPECT_TRUE(OnlyDialog().ended);
  EXPECT_TRUE(host->main_window->enabled);
  EXPECT_EQ(PositionKeys(), 3u);
  ASSERT_EQ(host->undo_history.size(), 1u);
  EXPECT_THAT(host->undo_history[0].edits, ElementsAre("add keyframes 3"));
  EXPECT_THAT(host->open_groups, IsEmpty());
}

TEST_F(Driver, AHostErrorWhileWritingClosesTheDialogAndEnablesTheMainWindow) {
  host->RemoveSuite(aehost::kKeyframeSuite, 2);
  host->FailCall("InsertKeyframe", 4, 31);
  EXPECT_EQ(Apply(Handle(layer)), std::nullopt);
  EXPECT_THAT(ReportTexts(), ElementsAre("Error while inserting keyframe."));
  EXPECT_TRUE(OnlyDialog().ended);
  EXPECT_TRUE(host->main_window->enabled);
  EXPECT_EQ(PositionKeys(), 3u);
}

TEST_F(Driver, WithoutAMainWindowTheDialogHasNoOwnerAndNothingIsDisabled) {
  host->main_window = nullptr;
  EXPECT_EQ(Apply(Handle(layer)), true);
  EXPECT_EQ(OnlyDialog().owner, nullptr);
  EXPECT_EQ(std::count(host->call_log.begin(), host->call_log.end(), "EnableWindow"), 0);
}

TEST_F(Driver, OnlyAnAudioVideoLayerIsWrittenInto) {
  const std::pair<const char*, std::function<aehost::LayerH()>> cases[] = {
      {"a light", [&] { return Handle(host->AddLayer(layer->comp, nullptr, aehost::kLayerLight)); }},
      {"a camera", [&] { return Handle(host->AddLayer(layer->comp, nullptr, aehost::kLayerCamera)); }},
      {"no active layer", [] { return aehost::LayerH{}; }},
      {"an active light",
       [&] {
         host->SetActiveLayer(host->AddLayer(layer->comp, nullptr, aehost::kLayerLight));
         return aehost::LayerH{};
       }},
  };
  for (const auto& [name, target] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Apply(target()), false);
    EXPECT_THAT(host->dialogs, IsEmpty());
    EXPECT_THAT(host->streams, IsEmpty());
    EXPECT_THAT(ReportTexts(), IsEmpty());
  }
}

TEST_F(Driver, TheActiveLayerIsTakenWhenNoneIsGiven) {
  host->SetActiveLayer(layer);
  EXPECT_EQ(Apply(nullptr, 4), true);
  EXPECT_EQ(PositionKeys(), 4u);
}

TEST_F(Driver, AWindowWithoutFramesShowsNoDialogAndSaysSo) {
  EXPECT_EQ(Apply(Handle(layer), 10, 200), true);
  EXPECT_THAT(host->dialogs, IsEmpty());
  EXPECT_EQ(host->pumps, 0);
  EXPECT_EQ(PositionKeys(), 0u);
  EXPECT_THAT(ReportTexts(), ElementsAre(kNothingToApply));
  EXPECT_THAT(host->open_groups, IsEmpty());
}

// The idle hook runs inside the run's pump: a second apply started there would nest its undo
// group in the first's and write keys between the first's steps.
TEST_F(Driver, TheIdleHookStartsNoTaskWhileARunPumps) {
  host->SetActiveLayer(layer);
  for (int i = 0; i < 2; ++i) {
    auto task = std::make_unique<ApplyTransformationsTask>();
    task->payload.own_transforms = Curve(5);
    task->payload.export_model = ExportModel::Translation;
    GetPluginTaskQueue().Push(std::move(task));
  }
  host->during_pump = [] { RunNextTask(); };
  Guarded([] { RunNextTask(); });
  ASSERT_EQ(host->undo_history.size(), 1u);
  EXPECT_EQ(host->undo_history[0].edits.size(), 1u);
  Guarded([] { RunNextTask(); });
  ASSERT_EQ(host->undo_history.size(), 2u);
  for (const auto& entry : host->undo_history) EXPECT_EQ(entry.parent, -1);
  EXPECT_EQ(GetPluginTaskQueue().Pop(), nullptr);
  EXPECT_EQ(PositionKeys(), 10u);
}

}  // namespace
