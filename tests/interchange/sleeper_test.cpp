// The application's pipe server over a real socket, with tests/interchange/pipe_peer.py as the
// plug-in.
#include "interchange/sleeper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <latch>
#include <memory>
#include <string>
#include <thread>

#include "core/exception.h"
#include "core/main_window.h"
#include "interchange/after_effects_commands.h"
#include "interchange/message_exchange.h"
#include "platform/win32/named_pipe.h"
#include "tests/core/scripted_boxes.h"
#include "tests/image/scratch_folder.h"
#include "tests/interchange/fake_application.h"
#include "tests/interchange/hostile_peers.h"
#include "tests/interchange/pipe_peer.h"
#include "tests/platform/win32/pipe_test_folder.h"
#include "tests/platform/win32/pipe_timeout.h"

namespace {

// The frame of a message as it travels: its 4-byte length, least significant byte first, and
// its text.
std::string frame(const std::string& text) {
  const auto n = static_cast<std::uint32_t>(text.size());
  return std::string{static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
                     static_cast<char>(n >> 24)} +
         text;
}

const std::string kEmptyReply = frame("");

std::string error_reply(const std::string& what) {
  return frame("<Message type=\"Error\" what=\"" + what + "\"/>\n");
}

const std::string kBusyUnderlay = error_reply("Tarnwick is busy now, tracking or rendering is ongoing");
const std::string kBusyOverlay = error_reply("Tarnwick is busy now, rendering is ongoing");

class SleeperTest : public PipeTestFolder {
 protected:
  void SetUp() override {
    PipeTestFolder::SetUp();
    folder_ = scratch_.path().string() + "/";
    for (const char* name : {"a.bmp", "b.bmp"}) std::ofstream(folder_ + name) << "frame";
    SetMainWindow(&queue_);
  }
  void TearDown() override {
    sleeper_.reset();
    SetMainWindow(nullptr);
    PipeTestFolder::TearDown();
  }

  void StartReady() {
    sleeper_ = std::make_unique<Sleeper>(app_, commands_);
    sleeper_->SetReady(true);
  }

  // Sends the request as the plug-in does and gives the reply's whole frame.
  std::string Exchange(const std::string& request) {
    int status = 0;
    return test::run_client("frameclient", kApplicationPipe, request, status);
  }

  std::string Upload(const char* type) {
    return "<Message type=\"" + std::string(type) + "\" abs=\"1\" path=\"" + folder_ +
           "\" Framerate=\"25\" StartFrame=\"7\"><PixelAspectRatio num=\"4\" den=\"3\"/>"
           "<Frame path=\"a.bmp\"/><Frame path=\"b.bmp\"/></Message>";
  }

  testing_support::scratch_folder scratch_;
  std::string folder_;
  test::fake_application app_;
  AfterEffectsCommands commands_{app_};
  MainWindowQueue queue_;
  test::scripted_boxes boxes_;
  std::unique_ptr<Sleeper> sleeper_;
};

TEST_F(SleeperTest, UploadsArePostedAndAnsweredWithTheEmptyMessage) {
  StartReady();
  for (const char* type : {"Underlay", "Overlay"}) {
    SCOPED_TRACE(type);
    app_.loaded.clear();
    EXPECT_EQ(Exchange(Upload(type)), kEmptyReply);
    ASSERT_EQ(queue_.ExecutePending(), 1u);
    ASSERT_EQ(app_.loaded.size(), 1u);
    const auto& load = app_.loaded.front();
    EXPECT_EQ(load.files, (std::vector<std::string>{folder_ + "a.bmp", folder_ + "b.bmp"}));
    if (std::string(type) == "Underlay") {
      EXPECT_EQ(load.kind, "underlay");
      EXPECT_EQ(load.frame_rate, 25u);
      EXPECT_EQ(load.pixel_aspect.num, 4);
      EXPECT_EQ(load.pixel_aspect.den, 3u);
      EXPECT_EQ(load.start_frame, 7);
    } else {
      EXPECT_EQ(load.kind, "overlay");
    }
  }
}

TEST_F(SleeperTest, UploadsAreRefusedWhileTheApplicationCannotTakeThem) {
  StartReady();
  const struct {
    const char* case_name;
    bool underlay_ok, overlay_ok, ready, main_window;
    const char* type;
    const std::string& reply;
  } cases[] = {
      {"tracking or window disabled", false, true, true, true, "Underlay", kBusyUnderlay},
      {"no composition or window disabled", true, false, true, true, "Overlay", kBusyOverlay},
      {"not ready", true, true, false, true, "Underlay", kBusyUnderlay},
      {"not ready", true, true, false, true, "Overlay", kBusyOverlay},
      {"no main window", true, true, true, false, "Underlay", kBusyUnderlay},
      {"no main window", true, true, true, false, "Overlay", kBusyOverlay},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.case_name) + " " + c.type);
    app_.can_load_underlay = c.underlay_ok;
    app_.can_load_overlay = c.overlay_ok;
    sleeper_->SetReady(c.ready);
    SetMainWindow(c.main_window ? &queue_ : nullptr);
    EXPECT_EQ(Exchange(Upload(c.type)), c.reply);
    EXPECT_EQ(queue_.Pending(), 0u);
  }
}

TEST_F(SleeperTest, PossibleActionsComeFromTheApplicationsState) {
  StartReady();
  const struct {
    bool underlay_ok, overlay_ok, overlay_empty, composition_empty, ready;
    std::string reply;
  } cases[] = {
      {true, true, false, false, true,
       "<Message Overlay=\"1\" Project=\"1\" Transformations=\"1\" Underlay=\"1\" type=\"PossibleActions\"/>\n"},
      {true, false, true, true, true, "<Message Underlay=\"1\" type=\"PossibleActions\"/>\n"},
      {false, true, true, false, true, "<Message Overlay=\"1\" Project=\"1\" type=\"PossibleActions\"/>\n"},
      {true, true, false, false, false, "<Message type=\"PossibleActions\"/>\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    app_.can_load_underlay = c.underlay_ok;
    app_.can_load_overlay = c.overlay_ok;
    app_.overlay_empty = c.overlay_empty;
    app_.composition_empty = c.composition_empty;
    sleeper_->SetReady(c.ready);
    EXPECT_EQ(Exchange("<Message type=\"PossibleActions\"/>"), frame(c.reply));
  }
}

TEST_F(SleeperTest, ExportRequestsArePostedAndRunTheExportCommands) {
  StartReady();
  app_.overlay_empty = true;
  EXPECT_EQ(Exchange("<Message type=\"Transformations\"/>"), kEmptyReply);
  EXPECT_EQ(queue_.ExecutePending(), 1u);
  EXPECT_EQ(app_.built, 0);  // nothing to send: the command returns at once

  // No plug-in serves: the command builds its message and fails to send it.
  EXPECT_EQ(Exchange("<Message type=\"Project\"/>"), kEmptyReply);
  EXPECT_THROW(queue_.ExecutePending(), xtd::exception);
  EXPECT_EQ(app_.built, 1);

  SetMainWindow(nullptr);
  for (const char* type : {"Transformations", "Project"}) {
    EXPECT_EQ(Exchange("<Message type=\"" + std::string(type) + "\"/>"),
              error_reply("Tarnwick cannot take requests now"));
  }
}

TEST_F(SleeperTest, RequestsItDoesNotServeAreUnknown) {
  StartReady();
  for (const char* type : {"Empty", "Error"}) {
    EXPECT_EQ(Exchange("<Message type=\"" + std::string(type) + "\" what=\"x\"/>"), error_reply("unknown message"));
  }
}

TEST_F(SleeperTest, FailuresAreReportedAndTheNextClientIsServed) {
  StartReady();
  const std::string possible = frame("<Message type=\"PossibleActions\"/>\n");
  app_.can_load_underlay = false;
  app_.can_load_overlay = false;
  app_.overlay_empty = true;
  app_.composition_empty = true;

  app_.throw_from_tests = true;
  EXPECT_EQ(Exchange(Upload("Underlay")), error_reply("exception occured"));
  app_.throw_from_tests = false;
  EXPECT_EQ(Exchange("<Message type=\"PossibleActions\"/>"), possible);

  // A request that is no message is the client's fault, not the server's: no box.
  EXPECT_EQ(Exchange("not a message"), error_reply("unknown message"));
  EXPECT_EQ(Exchange("<Message type=\"PossibleActions\"/>"), possible);

  // The empty message from another process is no stop.
  int status = 0;
  EXPECT_EQ(test::run_client("client", kApplicationPipe, "", status), "");
  EXPECT_EQ(Exchange("<Message type=\"PossibleActions\"/>"), possible);

  const auto boxes = boxes_.shown();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "state unavailable");
  EXPECT_EQ(boxes[0].icon, BoxIcon::warning);
  EXPECT_EQ(queue_.Pending(), 0u);
}

class HostileClientTest : public SleeperTest, public ::testing::WithParamInterface<test::HostileClient> {};

// A plug-in that crashes or misbehaves loses its own exchange only: the program's own client is
// answered at once after it, and the user sees no box.
TEST_P(HostileClientTest, TheNextClientIsAnsweredAtOnceAndNoBoxIsShown) {
  StartReady();
  PossibleActions flags;
  test::expect_next_client_answered_at_once(GetParam(), kApplicationPipe, flags);
  EXPECT_TRUE(flags.Underlay);
  EXPECT_TRUE(boxes_.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Peers, HostileClientTest, ::testing::ValuesIn(test::kHostileClients),
                         test::hostile_client_name);

// Clients that announce much and send nothing cost the server next to nothing.
TEST_F(SleeperTest, ClientsThatAnnounceMuchAndSendNothingCostLittleMemory) {
  StartReady();
  PossibleActions flags;
  RequestPossibleActions(flags, kApplicationPipe);
  const ScopedPipeTimeout short_wait(100);
  test::expect_announcing_clients_cost_little(kApplicationPipe);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(SleeperTest, StopEndsAndJoinsTheThread) {
  StartReady();
  EXPECT_TRUE(sleeper_->Stop());
  EXPECT_TRUE(sleeper_->is_finished());
}

// A server that understands nothing, whose end the test runs as its destructor does.
class EndingSleeper : public TW::Sleeper {
 public:
  EndingSleeper() : TW::Sleeper(kApplicationPipe) { resume(); }
  ~EndingSleeper() override { End(); }
  using TW::Sleeper::End;

 protected:
  bool Handle(Message&) override { return false; }
};

TEST_F(SleeperTest, TheEndWaitsForTheThreadAlsoWhenTheWakeUpCannotReachThePipe) {
  EndingSleeper server;
  ASSERT_EQ(Exchange("<Message type=\"Error\"/>"), error_reply("unknown message"));  // the thread serves
  std::filesystem::remove(win32::pipe_socket_path(kApplicationPipe));
  EXPECT_THROW(server.Stop(), xtd::exception);
  EXPECT_FALSE(server.is_finished());
  server.End();
  EXPECT_TRUE(server.is_finished());
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(SleeperTest, TheDestructorEndsTheThreadWhenTheWakeUpCannotReachThePipe) {
  StartReady();
  ASSERT_EQ(Exchange("<Message type=\"Error\"/>"), error_reply("unknown message"));
  std::filesystem::remove(win32::pipe_socket_path(kApplicationPipe));
  sleeper_.reset();
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(SleeperTest, OfTwoServersStartingAtOnceOneServes) {
  std::unique_ptr<Sleeper> started[2];
  std::latch together(2);
  std::thread first([&] {
    together.arrive_and_wait();
    started[0] = StartSleeper(app_, commands_);
  });
  std::thread second([&] {
    together.arrive_and_wait();
    started[1] = StartSleeper(app_, commands_);
  });
  first.join();
  second.join();
  ASSERT_EQ((started[0] != nullptr) + (started[1] != nullptr), 1);
  sleeper_ = std::move(started[0] ? started[0] : started[1]);
  EXPECT_EQ(StartSleeper(app_, commands_), nullptr);
  sleeper_->SetReady(true);
  app_.overlay_empty = true;
  app_.composition_empty = true;
  EXPECT_EQ(Exchange("<Message type=\"PossibleActions\"/>"),
            frame("<Message Overlay=\"1\" Underlay=\"1\" type=\"PossibleActions\"/>\n"));
}

}  // namespace
