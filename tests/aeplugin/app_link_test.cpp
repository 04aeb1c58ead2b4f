// The plug-in as the application's client: finding and switching to its window, the launch
// path and starting the program, and uploading the active footage.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "interchange/footage_payload.h"
#include "tests/aeplugin/fake_app.h"
#include "tests/aeplugin/plugin_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using AppLink = PluginFixture;

TEST_F(AppLink, TheApplicationsWindowIsTheFirstWhoseTitleEndsWithItsName) {
  struct TitleCase {
    std::vector<std::string> titles;
    int expected;  // index of the window brought to the top, -1 for none
  };
  const TitleCase cases[] = {
      {{"Tarnwick"}, 0},
      {{"Notes", "shot.twp - Tarnwick"}, 1},
      {{"Tarnwick - shot.twp", "tarnwick"}, -1},
      {{"a Tarnwick", "b Tarnwick"}, 0},
      {{"Tarnwic"}, -1},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.titles.front());
    Reload();
    for (const std::string& title : c.titles) host->desktop.push_back(host->AddWindow(title));
    ASSERT_EQ(host->UpdateMenus(), aehost::kNoError);
    EXPECT_EQ(Menu(1).name, c.expected >= 0 ? "Switch to Tarnwick" : "Launch Tarnwick");
    if (c.expected < 0) continue;
    EXPECT_EQ(Run(1), aehost::kNoError);
    EXPECT_THAT(host->brought_to_top,
                ElementsAre(reinterpret_cast<aehost::WindowH>(host->desktop[static_cast<std::size_t>(c.expected)])));
  }
}

TEST_F(AppLink, SystemFailuresOfTheWindowsAreReportedWithTheCallsName) {
  LoadOk();
  host->desktop.push_back(host->AddWindow("Tarnwick"));
  host->FailCall("BringWindowToTop", 1, EPERM);
  EXPECT_EQ(Run(1), aehost::kGenericError);
  host->FailCall("EnumTopLevelWindows", 1, EPERM);
  EXPECT_EQ(host->UpdateMenus(), aehost::kGenericError);
  EXPECT_THAT(ReportTexts(), ElementsAre("Exception: System error: Operation not permitted\n\nas a result of BringWindowToTop",
                                         "Exception: System error: Operation not permitted\n\nas a result of EnumWindows"));
}

TEST_F(AppLink, TheLaunchPathIsReadUntilFoundAndThenKept) {
  LoadOk();
  ASSERT_EQ(host->UpdateMenus(), aehost::kNoError);
  EXPECT_FALSE(Menu(1).enabled);
  RegisterLaunchPath(std::string(259, 'p'));
  ASSERT_EQ(host->UpdateMenus(), aehost::kNoError);
  EXPECT_TRUE(Menu(1).enabled) << "found at the next opening";
  RegisterLaunchPath("");
  ASSERT_EQ(host->UpdateMenus(), aehost::kNoError);
  EXPECT_TRUE(Menu(1).enabled) << "a change is not seen until the library is loaded again";

  const std::pair<std::string, win32::reg_type> unusable[] = {
      {std::string(260, 'p'), win32::reg_type::sz},
      {"/opt/tarnwick/TarnwickApp", win32::reg_type::expand_sz},
  };
  for (const auto& [path, type] : unusable) {
    Reload();
    RegisterLaunchPath(path, type);
    ASSERT_EQ(host->UpdateMenus(), aehost::kNoError);
    EXPECT_FALSE(Menu(1).enabled) << path.size();
  }
}

class Launching : public PluginFixture {
 protected:
  // A program that writes its name and process id into the mark file and ends.
  std::string Program(const std::string& name) {
    const std::string path = File(name, "#!/bin/sh\necho \"" + name + " $$\" > \"" + Mark() + "\"\n");
    ::chmod(path.c_str(), 0755);
    return path;
  }
  std::string Mark() const { return root_ + "/mark"; }
  // What the started program wrote; the test ends with a failure when nothing comes.
  std::string WaitForMark() const {
    for (int i = 0; i < 1000; ++i) {
      std::ifstream in(Mark());
      std::string text;
      if (std::getline(in, text) && !text.empty()) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "(no program ran)";
  }
  static char ProcessState(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return '-';
    return line.at(line.rfind(')') + 2);
  }
};

TEST_F(Launching, APathWithASpaceStartsThatProgramAndNoDecoy) {
  Program("Tarnwick");
  const std::string real = Program("Tarnwick App");
  RegisterLaunchPath(real);
  LoadOk();
  EXPECT_EQ(Run(1), aehost::kNoError);
  std::istringstream mark(WaitForMark());
  std::string first, second;
  int pid = 0;
  mark >> first >> second >> pid;
  EXPECT_EQ(first + " " + second, "Tarnwick App");
  // The child is not waited for, and the next idle call collects it.
  char state = ProcessState(pid);
  for (int i = 0; i < 1000 && state != 'Z'; ++i, state = ProcessState(pid))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(state, 'Z');
  EXPECT_EQ(host->Idle(), aehost::kNoError);
  EXPECT_EQ(ProcessState(pid), '-');
}

TEST_F(Launching, AProgramThatCannotStartIsReported) {
  RegisterLaunchPath(root_ + "/missing/TarnwickApp");
  LoadOk();
  EXPECT_EQ(Run(1), aehost::kGenericError);
  EXPECT_THAT(ReportTexts(),
              ElementsAre("Exception: System error: No such file or directory\n\nas a result of CreateProcess(AE)"));
}

class Upload : public PluginFixture {
 protected:
  void SetUp() override {
    PluginFixture::SetUp();
    LoadOk();
    root = host->NewProject();
    host->desktop.push_back(host->AddWindow("Tarnwick"));
  }

  // The payload the application received, read as the application reads it.
  struct Received {
    std::vector<std::string> files;
    std::uint32_t frame_rate = 0;
    PixelAspectRatio pixel_aspect;
    std::int32_t start_frame = 0;
    MessageType type = MessageType::Empty;
  };
  FakeApp::Answer Receiving(std::vector<Received>& received) {
    return [&received](Message& message) {
      FootagePayload payload(message.type());
      {
        xml::archive ar(message.Root(), true);
        SerializeFootagePayload(ar, payload);
      }
      received.push_back({*payload.files, payload.frame_rate, payload.pixel_aspect, payload.start_frame, message.type()});
      message.Clear();
    };
  }

  aehost::sim::Item* root = nullptr;
};

TEST_F(Upload, SendsTheActiveFootagesDescriptionAndSwitchesToTheApplication) {
  struct FootageCase {
    std::vector<std::string> names;
    double native_fps;
    aehost::Ratio pixel_aspect;
    std::int32_t frame_rate;
    std::int32_t start_frame;
  };
  const FootageCase cases[] = {
      {{"shot_0101.tga", "shot_0102.tga"}, 29.97 * 65536, {10, 11}, 29, 101},
      {{"logo.png"}, 30 * 65536.0, {1, 1}, 30, 0},
      {{"clip.AVI"}, 25 * 65536.0, {1, 1}, 25, 0},
  };
  std::vector<Received> received;
  FakeApp app(Receiving(received));
  for (const FootageCase& c : cases) {
    SCOPED_TRACE(c.names.front());
    std::vector<std::string> files;
    for (const std::string& name : c.names) files.push_back(File("footage/" + name));
    host->SetActiveItem(host->AddFootage(root, "footage", files, c.native_fps, c.pixel_aspect));
    host->brought_to_top.clear();
    received.clear();
    EXPECT_EQ(Run(3), aehost::kNoError);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].type, MessageType::Overlay);
    EXPECT_EQ(received[0].files, files);
    EXPECT_EQ(received[0].frame_rate, static_cast<std::uint32_t>(c.frame_rate));
    EXPECT_EQ(received[0].pixel_aspect.num, c.pixel_aspect.num);
    EXPECT_EQ(received[0].pixel_aspect.den, c.pixel_aspect.den);
    EXPECT_EQ(received[0].start_frame, c.start_frame);
    EXPECT_EQ(host->brought_to_top.size(), 1u);
  }
  EXPECT_EQ(Run(2), aehost::kNoError);
  EXPECT_EQ(received.back().type, MessageType::Underlay);
  EXPECT_TRUE(host->reports.empty());
}

TEST_F(Upload, TheFootageIsTheActiveItemsElseTheActiveAVLayersSource) {
  using aehost::sim::Item;
  Item* footage = host->AddFootage(root, "footage", {File("f/a_7.png")}, 30 * 65536.0);
  Item* comp = host->AddComp(root, "comp", 64, 48, {25, 1}, {100, 25});
  Item* nested = host->AddComp(root, "nested", 64, 48, {25, 1}, {100, 25});
  auto* av_layer = host->AddLayer(comp, footage);
  auto* light = host->AddLayer(comp, nullptr, aehost::kLayerLight);
  auto* nested_layer = host->AddLayer(comp, nested);
  struct QueryCase {
    const char* name;
    Item* item;
    aehost::sim::Layer* layer;
    const char* refusal;  // null: uploaded
  };
  const QueryCase cases[] = {
      {"footage item", footage, nullptr, nullptr},
      {"composition, AV layer of footage", comp, av_layer, nullptr},
      {"nothing, AV layer of footage", nullptr, av_layer, nullptr},
      {"composition, light layer", comp, light, "active item is not a footage"},
      {"composition alone", comp, nullptr, "active item is not a footage"},
      {"nested composition's layer", nullptr, nested_layer, "active item is not a footage"},
      {"nothing", nullptr, nullptr, "there is no active item"},
      {"light layer alone", nullptr, light, "there is no active item"},
  };
  std::vector<Received> received;
  FakeApp app(Receiving(received));
  for (const QueryCase& c : cases) {
    SCOPED_TRACE(c.name);
    host->SetActiveItem(c.item);
    host->SetActiveLayer(c.layer);
    host->reports.clear();
    received.clear();
    Run(3);
    if (c.refusal == nullptr) {
      ASSERT_EQ(received.size(), 1u);
      EXPECT_EQ(received[0].start_frame, 7);
      EXPECT_TRUE(host->reports.empty());
    } else {
      EXPECT_TRUE(received.empty());
      EXPECT_THAT(ReportTexts(), ElementsAre(std::string("Exception: ") + c.refusal));
    }
  }
}

TEST_F(Upload, ARefusedUploadShowsTheApplicationsTextAndRaisesNoWindow) {
  FakeApp app([](Message& message) {
    std::string text = "Tarnwick is busy now, rendering is ongoing";
    message.Create(MessageType::Error);
    xml::archive ar(message.Root(), false);
    SerializeError(ar, text);
  });
  host->SetActiveItem(host->AddFootage(root, "footage", {File("logo.png")}, 30 * 65536.0));
  EXPECT_EQ(Run(3), aehost::kGenericError);
  EXPECT_THAT(ReportTexts(), ElementsAre("Exception: Tarnwick is busy now, rendering is ongoing"));
  EXPECT_TRUE(host->brought_to_top.empty());
}

TEST_F(Upload, RequestsForTransformationsAndTheProjectExpectAnEmptyReply) {
  FakeApp app([](Message& message) {
    if (message.type() == MessageType::Project) {
      message.Create(MessageType::PossibleActions);
    } else {
      message.Clear();
    }
  });
  EXPECT_EQ(Run(4), aehost::kNoError);
  EXPECT_EQ(Run(6), aehost::kGenericError);
  EXPECT_THAT(ReportTexts(), ElementsAre("Exception: BadMessage"));
  EXPECT_THAT(app.texts(), ElementsAre(HasSubstr("type=\"Transformations\""), HasSubstr("type=\"Project\"")));
  EXPECT_TRUE(host->brought_to_top.empty());
}

}  // namespace
