// Importing a project as a composition: what is created and with which values, the guard that
// keeps the host's sequence import to the listed frames, and failures at every host step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "aeplugin/layer_apply.h"
#include "interchange/project_payload.h"
#include "tests/aeplugin/apply_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using aehost::sim::Item;

std::string Numbered(int n) {
  std::string digits = std::to_string(n);
  return "frame" + std::string(3 - digits.size(), '0') + digits + ".bmp";
}

// The parts of a payload, kept alive for the payload that refers to them.
struct ProjectParts {
  std::string name = "shot";
  std::uint32_t rate = 25;
  PixelAspectRatio pixel_aspect{10, 11};
  std::vector<std::string> underlay;
  std::vector<std::string> overlay;
  std::int32_t offset = 4;
  Span trimming{1, 3};
  std::vector<TransformationsPayload::Affine> motion;
  TaskType task = TaskType::MotionTracking;

  std::unique_ptr<ProjectPayload> Payload() const {
    return std::make_unique<ProjectPayload>(name, FrameSize{320, 240}, rate, pixel_aspect, underlay, overlay, offset,
                                            trimming, 0, motion, TransformationsPayload::Affine{}, 0, task,
                                            ExportModel::Translation);
  }
};

class Import : public ApplyFixture {
 protected:
  void SetUp() override {
    ApplyFixture::SetUp();
    frames = root_ + "/frames/";
    for (int i = 1; i <= 100; ++i) File("frames/" + Numbered(i));
    File("frames/other7.bmp");
    File("frames/Frame050.bmp");  // another name: letter case counts
    File("frames/frame050.png");
    parts.underlay = FramePaths(10, 20);
    parts.motion = Curve(10);
  }
  std::vector<std::string> FramePaths(int from, int to) const {
    std::vector<std::string> paths;
    for (int i = from; i <= to; ++i) paths.push_back(frames + Numbered(i));
    return paths;
  }
  std::set<std::string> Listing(const std::string& folder) const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }
  aehost::Err Run(const ProjectParts& p) {
    const auto payload = p.Payload();
    return Guarded([&] { imported = ImportProject(*payload); });
  }
  std::vector<Item*> Items(std::int32_t type) const {
    std::vector<Item*> found;
    for (const auto& item : host->items())
      if (item->type == type) found.push_back(item.get());
    return found;
  }
  Item* Comp() const {
    const auto comps = Items(aehost::kItemComp);
    return comps.empty() ? nullptr : comps.back();
  }

  std::string frames;
  ProjectParts parts;
  aehost::ItemH imported = nullptr;
};

TEST_F(Import, DuringTheFootagesCreationExactlyTheOtherFramesAreHidden) {
  const std::set<std::string> before = Listing(frames);
  std::set<std::string> during;
  host->during_new_footage = [&] {
    if (during.empty()) during = Listing(frames);
  };
  ASSERT_EQ(Run(parts), aehost::kNoError) << ReportTexts().front();
  std::set<std::string> expected = before;
  for (int i = 1; i <= 100; ++i) {
    if (i >= 10 && i <= 20) continue;
    expected.erase(Numbered(i));
    expected.insert(Numbered(i) + ".x");
  }
  EXPECT_EQ(during, expected);
  EXPECT_EQ(during.count("other7.bmp") + during.count("Frame050.bmp") + during.count("frame050.png"), 3u);
  EXPECT_EQ(Listing(frames), before) << "every name is back";
  const auto footage = Items(aehost::kItemFootage);
  ASSERT_EQ(footage.size(), 1u) << "no overlay file: no overlay";
  EXPECT_EQ(footage[0]->footage.files, parts.underlay);
  EXPECT_EQ(Comp()->layers.size(), 1u);
  EXPECT_EQ(host->undo_history.size(), 1u) << "and nothing to apply the tracking to";
}

TEST_F(Import, ARenameFailingMidwayGivesBackTheFilesHiddenSoFar) {
  // Too long to take ".x", and sorted among the frames: some are hidden before it fails.
  const std::string long_name = "frame05" + std::string(244, '0') + ".bmp";
  File("frames/" + long_name);
  const std::set<std::string> before = Listing(frames);
  EXPECT_EQ(Run(parts), aehost::kGenericError);
  EXPECT_THAT(ReportTexts(), ElementsAre("Exception: failed to rename \"" + frames + long_name + "\" into \"" +
                                         frames + long_name + ".x\""));
  EXPECT_EQ(Listing(frames), before);
  EXPECT_THAT(host->open_groups, IsEmpty());
  EXPECT_EQ(std::count(host->call_log.begin(), host->call_log.end(), "NewFootage"), 0);
}

TEST_F(Import, AHiddenNameThatIsTakenStopsTheImportBeforeAnyRename) {
  File("frames/frame005.bmp.x", "someone's file");
  const std::set<std::string> before = Listing(frames);
  EXPECT_EQ(Run(parts), aehost::kGenericError);
  EXPECT_THAT(ReportTexts(), ElementsAre("Exception: cannot hide \"" + frames + "frame005.bmp\" from the sequence: \"" +
                                         frames + "frame005.bmp.x\" already exists"));
  EXPECT_EQ(Listing(frames), before);
  std::ifstream kept(frames + "frame005.bmp.x");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone's file");
  EXPECT_THAT(host->open_groups, IsEmpty());
}

TEST_F(Import, CreatesTheCompositionFootageAndLayersWithThePayloadsValues) {
  for (int i = 1; i <= 3; ++i) parts.overlay.push_back(File("overlay/ov" + std::to_string(i) + ".png"));
  File("overlay/ov9.png");
  ASSERT_EQ(Run(parts), aehost::kNoError) << ReportTexts().front();
  Item* comp = Comp();
  ASSERT_NE(comp, nullptr);
  EXPECT_EQ(imported, reinterpret_cast<aehost::ItemH>(comp));
  EXPECT_EQ(comp->name, "shot");
  EXPECT_EQ(comp->folder, root);
  EXPECT_EQ(comp->width, 320);
  EXPECT_EQ(comp->height, 240);
  EXPECT_EQ(comp->pixel_aspect.num, 10);
  EXPECT_EQ(comp->pixel_aspect.den, 11u);
  EXPECT_EQ(comp->duration.value, 11);
  EXPECT_EQ(comp->duration.scale, 25u);
  EXPECT_EQ(comp->frame_rate.num, 25);
  EXPECT_EQ(comp->frame_rate.den, 1u);
  for (const auto& item : host->items()) EXPECT_EQ(item->selected, item.get() == comp) << item->name;

  const auto footage = Items(aehost::kItemFootage);
  ASSERT_EQ(footage.size(), 2u);
  for (const Item* item : footage) {
    EXPECT_EQ(item->folder, root);
    EXPECT_EQ(item->footage.interpretation.native_fps, 25 * 65536.0);
    EXPECT_EQ(item->footage.interpretation.pixel_aspect.num, 10);
    EXPECT_EQ(item->footage.interpretation.pixel_aspect.den, 11u);
  }
  EXPECT_EQ(footage[1]->footage.files, parts.overlay) << "ov9 was hidden";

  ASSERT_EQ(comp->layers.size(), 2u);
  const auto& underlay = *comp->layers[0];
  const auto& overlay = *comp->layers[1];
  EXPECT_EQ(underlay.source, footage[0]);
  EXPECT_EQ(overlay.source, footage[1]);
  EXPECT_EQ(overlay.offset.value, 4);
  EXPECT_EQ(overlay.offset.scale, 25u);
  EXPECT_EQ(overlay.in_point.value, 1);
  EXPECT_EQ(overlay.in_point.scale, 25u);
  EXPECT_EQ(overlay.duration.value, 2);
  EXPECT_EQ(overlay.duration.scale, 25u);
  // Tracking moves the overlay over its span in the composition: frames 5 and 6.
  EXPECT_THAT(underlay.streams, IsEmpty());
  ASSERT_EQ(overlay.streams.at(1).keys.size(), 2u);
  EXPECT_EQ(overlay.streams.at(1).keys[0].time.value, 5);
  EXPECT_EQ(overlay.streams.at(1).keys[1].time.value, 6);
}

TEST_F(Import, CompensationMovesTheUnderlayBeforeTheOverlayExists) {
  parts.overlay.push_back(File("still.png"));
  parts.task = TaskType::MotionCompensation;
  ASSERT_EQ(Run(parts), aehost::kNoError) << ReportTexts().front();
  const auto& log = host->call_log;
  const auto first_key = std::find(log.begin(), log.end(), "AddKeyframes");
  const auto second_layer = std::find(std::find(log.begin(), log.end(), "AddLayer") + 1, log.end(), "AddLayer");
  EXPECT_LT(first_key, second_layer);
  Item* comp = Comp();
  ASSERT_EQ(comp->layers.size(), 2u);
  EXPECT_EQ(comp->layers[0]->streams.at(1).keys.size(), 10u);
  EXPECT_THAT(comp->layers[1]->streams, IsEmpty());
  EXPECT_EQ(Items(aehost::kItemFootage).back()->footage.files, parts.overlay) << "a still";
}

TEST_F(Import, OneUndoEntryHoldsTheWholeImportWithTheApplyInside) {
  parts.overlay.push_back(File("still.png"));
  parts.offset = 0;
  parts.trimming = {0, 11};
  for (const auto& [name, shown] : {std::pair{"shot", "shot"}, std::pair{"", "Tarnwick Comp"}}) {
    SCOPED_TRACE(shown);
    NewHost();
    parts.name = name;
    ASSERT_EQ(Run(parts), aehost::kNoError) << ReportTexts().front();
    ASSERT_EQ(host->undo_history.size(), 2u);
    const auto& import = host->undo_history[0];
    EXPECT_EQ(import.name, std::string("Import of Tarnwick Project '") + shown + "'");
    EXPECT_EQ(import.parent, -1);
    EXPECT_THAT(import.edits, ElementsAre(std::string("create composition ") + shown, "add footage frame010.bmp",
                                          "set footage interpretation", "add layer frame010.bmp",
                                          "add footage still.png", "set footage interpretation",
                                          "add layer still.png", "set layer offset",
                                          "set layer in point and duration"));
    EXPECT_EQ(host->undo_history[1].name, "Apply Transform to Layer");
    EXPECT_EQ(host->undo_history[1].parent, 0);
    EXPECT_THAT(host->undo_history[1].edits, ElementsAre("add keyframes 10"));
    EXPECT_EQ(Comp()->name, shown);
    EXPECT_THAT(host->open_groups, IsEmpty());
  }
}

TEST_F(Import, AnUntrackedProjectGetsItsLayersWithoutKeysOrTheirGroupAndSaysSo) {
  parts.overlay.push_back(File("still.png"));
  parts.motion.clear();
  for (const TaskType task : {TaskType::MotionTracking, TaskType::MotionCompensation}) {
    SCOPED_TRACE(static_cast<int>(task));
    NewHost();
    parts.task = task;
    ASSERT_EQ(Run(parts), aehost::kNoError) << ReportTexts().front();
    EXPECT_THAT(ReportTexts(),
                ElementsAre("The project holds no tracked motion: its footage was imported without keyframes."));
    ASSERT_EQ(host->undo_history.size(), 1u) << "the import's own group only";
    EXPECT_EQ(host->undo_history[0].name, "Import of Tarnwick Project 'shot'");
    ASSERT_EQ(Comp()->layers.size(), 2u);
    for (const auto& layer : Comp()->layers) EXPECT_THAT(layer->streams, IsEmpty());
    EXPECT_THAT(host->open_groups, IsEmpty());
  }
}

TEST_F(Import, WhatIsRefusedBeforeAnythingIsCreated) {
  ProjectParts no_underlay = parts;
  no_underlay.underlay.clear();
  EXPECT_EQ(Run(no_underlay), aehost::kNoError);
  EXPECT_EQ(imported, nullptr);
  ProjectParts no_rate = parts;
  no_rate.rate = 0;
  EXPECT_EQ(Run(no_rate), aehost::kGenericError);
  EXPECT_THAT(ReportTexts(), ElementsAre("Exception: the project's frame rate 0 is not a rate the host can take"));
  EXPECT_THAT(host->undo_history, IsEmpty());
  EXPECT_EQ(Comp(), nullptr);
}

struct StepFailure {
  const char* operation;
  int k;
  const char* report;
  bool group_left_open;
};

void PrintTo(const StepFailure& c, std::ostream* out) { *out << c.operation << " " << c.k; }

const StepFailure kSteps[] = {
    {"StartUndoGroup", 1, "Error while starting undo group.", false},
    {"GetProjectByIndex", 1, "Error while getting project by index.", false},
    {"GetProjectRootFolder", 1, "Error while getting project root folder.", false},
    {"CreateComp", 1, "Error while creating composition.", false},
    {"NewFootage", 1, "Error while allocating new footage.", false},
    {"AddFootageToProject", 1, "Error while adding footage to project.", false},
    {"GetFootageInterpretation", 1, "Error while getting footage's interpretation.", false},
    {"SetFootageInterpretation", 1, "Error while setting footage's interpretation.", false},
    {"AddLayer", 1, "Error while adding layer into composition.", false},
    {"NewFootage", 2, "Error while allocating new footage.", false},
    {"AddLayer", 2, "Error while adding layer into composition.", false},
    {"SetLayerOffset", 1, "Error while setting layer's offset.", false},
    {"SetLayerInPointAndDuration", 1, "Error while setting layer's in point and duration.", false},
    {"StartAddKeyframes", 1, "Error while starting bulk keyframe addition.", false},
    {"GetItemFromComp", 1, "Error while getting item from composition.", false},
    {"SelectItem", 1, "Error while selecting item.", false},
    {"EndUndoGroup", 2, "Error while ending undo group.", true},
};

class ImportFailure : public Import, public ::testing::WithParamInterface<StepFailure> {};

TEST_P(ImportFailure, ClosesTheGroupAndRestoresTheFiles) {
  const StepFailure& c = GetParam();
  parts.overlay = FramePaths(30, 32);
  const std::set<std::string> before = Listing(frames);
  host->FailCall(c.operation, c.k, 41);
  EXPECT_EQ(Run(parts), 41);
  EXPECT_THAT(ReportTexts(), ElementsAre(c.report));
  EXPECT_EQ(host->open_groups.size(), c.group_left_open ? 1u : 0u);
  EXPECT_EQ(Listing(frames), before);
  EXPECT_THAT(host->unbalanced, IsEmpty());
  EXPECT_TRUE(host->main_window->enabled);
}

INSTANTIATE_TEST_SUITE_P(Steps, ImportFailure, ::testing::ValuesIn(kSteps), [](const auto& info) {
  return std::string(info.param.operation) + std::to_string(info.param.k);
});

}  // namespace
