// The plug-in's requests over the real socket, sent by tests/interchange/pipe_peer.py to the
// started application's pipe server, and the work the server posts to the main window.
#include <gtest/gtest.h>

#include <array>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/view/change_cursor_message.h"
#include "image/bmp_codec.h"
#include "interchange/pipe_names.h"
#include "model/composition_document.h"
#include "platform/ui/application.h"
#include "platform/ui/cursor.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/app_runner.h"
#include "tests/app/held_tracking.h"
#include "tests/interchange/pipe_peer.h"

namespace {

using namespace app_testing;

const char* const possible_actions = "<Message type=\"PossibleActions\"/>";

// The application's answer to the request, sent as the plug-in sends it.
std::string ask(const std::string& request) {
  int status = -1;
  std::string reply = test::run_client("client", kApplicationPipe, request, status);
  EXPECT_EQ(status, 0) << request;
  return reply;
}

struct PluginRequests : footage_fixture {
  // Three 32 × 24 frames in one colour; their names.
  [[nodiscard]] std::vector<std::string> frames(const std::string& stem, img::bgra colour) const {
    img::image<img::bgra> image(32, 24);
    for (std::uint32_t y = 0; y < image.height; ++y)
      for (std::uint32_t x = 0; x < image.width; ++x) image.rows[y][x] = colour;
    std::vector<std::string> names;
    for (int i = 1; i <= 3; ++i) {
      names.push_back(stem + std::to_string(i) + ".bmp");
      write_bmp(folder() + "/" + names.back(), image, write_bmp32);
    }
    return names;
  }
};

// The server's thread answers from what the user-interface thread published at idle.
TEST_F(PluginRequests, PossibleActionsFollowTheApplicationsState) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    const auto actions = [&] {
      running.OnIdle(0);
      return ask(possible_actions);
    };
    EXPECT_EQ(actions(), "<Message Underlay=\"1\" type=\"PossibleActions\"/>\n") << "empty";
    running.LoadSequence(folder() + "/" + frames("plate", {0, 0, 255, 255}).front());
    ui::test::Flush();
    EXPECT_EQ(actions(), "<Message Overlay=\"1\" Project=\"1\" Underlay=\"1\" type=\"PossibleActions\"/>\n")
        << "frames, no overlay motion";
    // What a modeless dialog does to the main window: nothing can be loaded meanwhile.
    running.GetMainFrame()->EnableWindow(false);
    EXPECT_EQ(actions(), "<Message Project=\"1\" type=\"PossibleActions\"/>\n") << "window disabled";
    running.GetMainFrame()->EnableWindow(true);
  });
}

using PossibleActionsWhileTracking = held_tracking_fixture;

// An overlay has motion once a segment covers its frames; a busy processor refuses new footage
// and nothing else, and the footage is welcome again once the run has ended.
TEST_F(PossibleActionsWhileTracking, FollowTheProcessorAndTheOverlaysMotion) {
  constexpr int held_frame = 3;
  const std::string first = write_sequence();
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    const auto actions = [&] {
      running.OnIdle(0);
      return ask(possible_actions);
    };
    running.LoadSequence(first);
    CompositionDocument& document = *running.document();
    reads.Hold(document.FrameFiles()[held_frame]);
    const std::string still = file("still.bmp");
    write_bmp(still, img::image<img::bgra>(width, height), write_bmp32);
    ui::test::ExpectPrompt(ui::test::TextContains("Still overlay imported."), ui::IDOK);
    running.ImportOverlayFiles({still});
    EXPECT_EQ(actions(), "<Message Overlay=\"1\" Project=\"1\" Underlay=\"1\" type=\"PossibleActions\"/>\n")
        << "an overlay without motion: no segment";
    command(running, ID_NEW_SEGMENT);
    TWSegment& segment = document.SegmentAt(0);
    segment.Interface().SetMask(centre_mask());

    command(running, ID_PROCESS);
    ASSERT_TRUE(WaitUntilTrackerHeld(segment, held_frame));
    EXPECT_EQ(actions(), "<Message Overlay=\"1\" Project=\"1\" Transformations=\"1\" type=\"PossibleActions\"/>\n")
        << "tracking";

    command(running, ID_CANCEL);
    reads.Release();
    ASSERT_TRUE(ui::test::WaitFor([&] { return segment.State() == SegmentState::Idle; }));
    ASSERT_TRUE(ui::test::Hold(workers.processor().IdleEvent()));
    EXPECT_EQ(actions(),
              "<Message Overlay=\"1\" Project=\"1\" Transformations=\"1\" Underlay=\"1\" type=\"PossibleActions\"/>\n")
        << "the run ended";
  });
}

TEST_F(PluginRequests, AnUnderlayUploadOpensANewCompositionWhoseFramesShow) {
  const std::vector<std::string> names = frames("under", {0, 255, 0, 255});
  std::string upload = "<Message Framerate=\"25\" StartFrame=\"7\" abs=\"1\" path=\"" + folder() + "/\" type=\"Underlay\">";
  for (const std::string& name : names) upload += "<Frame path=\"" + name + "\"/>";
  upload += "</Message>";
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    EXPECT_EQ(ask(upload), "") << "taken: an empty reply";
    ui::test::Flush();  // the receipt runs on the user-interface thread
    CompositionDocument& document = *running.document();
    ASSERT_EQ(document.FrameCount(), 3);
    EXPECT_EQ(document.FrameFiles().front(), folder() + "/under1.bmp");
    EXPECT_EQ(document.StartFrame(), 7);
    EXPECT_EQ(document.ShownFrame(), 0);
    EXPECT_EQ(view_centre(running.GetMainFrame()->view()), (std::array<int, 3>{0, 255, 0}));
  });
}

// The request is posted to the main window, which sends the project to the plug-in's pipe.
TEST_F(PluginRequests, AProjectRequestSendsTheOpenCompositionToThePlugin) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    running.LoadSequence(folder() + "/" + frames("plate", {0, 0, 255, 255}).front());
    ui::test::Flush();
    running.OnIdle(0);  // the export asks what the idle time published
    test::peer_server plugin(kPluginPipe, {""});
    ASSERT_TRUE(plugin.ready());
    EXPECT_EQ(ask("<Message type=\"Project\"/>"), "");
    ui::test::Flush();
    const std::string sent = plugin.finish();
    EXPECT_EQ(plugin.status(), 0);
    EXPECT_EQ(sent.rfind("<Message ", 0), 0u) << sent;
    EXPECT_NE(sent.find("type=\"Project\""), std::string::npos) << sent;
    for (const char* name : {"plate1.bmp", "plate2.bmp", "plate3.bmp"}) EXPECT_NE(sent.find(name), std::string::npos) << name;
  });
}

// Without overlay motion the request exports nothing: the plug-in hears nothing.
TEST_F(PluginRequests, ATransformationsRequestWithoutOverlayMotionSendsNothing) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    running.LoadSequence(folder() + "/" + frames("plate", {0, 0, 255, 255}).front());
    ui::test::Flush();
    EXPECT_EQ(ask("<Message type=\"Transformations\"/>"), "");
    test::peer_server plugin(kPluginPipe, {""});
    ASSERT_TRUE(plugin.ready());
    ui::test::Flush();
    // The peer's one client is the probe below, not the application.
    int status = -1;
    EXPECT_EQ(test::run_client("client", kPluginPipe, possible_actions, status), "");
    EXPECT_EQ(plugin.finish(), std::string(possible_actions));
  });
}

// With motion on a segment over a still overlay the request sends that motion to the plug-in.
TEST_F(PluginRequests, ATransformationsRequestWithOverlayMotionSendsTheKeyframes) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    running.LoadSequence(folder() + "/" + frames("plate", {0, 0, 255, 255}).front());
    ui::test::ExpectPrompt(ui::test::TextContains("Still overlay imported."), ui::IDOK);
    running.ImportOverlayFiles({folder() + "/" + frames("still", {255, 0, 0, 255}).front()});
    command(running, ID_NEW_SEGMENT);
    TWSegment& segment = running.document()->SegmentAt(0);
    Span span = segment.DataSpan();
    segment.AddFrameTransform(true, span, {5, 7, 1, 0, 0, 1});  // a shift, as tracking finds
    ui::test::Flush();
    running.OnIdle(0);
    test::peer_server plugin(kPluginPipe, {""});
    ASSERT_TRUE(plugin.ready());
    EXPECT_EQ(ask("<Message type=\"Transformations\"/>"), "");
    ui::test::Flush();
    const std::string sent = plugin.finish();
    EXPECT_EQ(plugin.status(), 0);
    EXPECT_NE(sent.find("type=\"Transformations\""), std::string::npos) << sent;
    EXPECT_NE(sent.find("<Transform x=\"5\" y=\"7\"/>"), std::string::npos) << sent;
    EXPECT_NE(sent.find("<Transform x=\"10\" y=\"14\"/>"), std::string::npos) << sent;
  });
}

// The composing thread posts busy before a frame that is not cached and idle after its queue.
// The main window keeps the flag: over its bars the arrow with hourglass shows at once, without
// the pointer moving, and one idle message ends it; the view keeps its own cursor meanwhile.
TEST_F(PluginRequests, ChangeCursorMessagesShowTheHourglassArrowOverTheFramesBarsAtOnce) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    MainFrame& frame = *running.GetMainFrame();
    const gdi::rect view = frame.view().GetWindowRect();
    const struct {
      const char* where;
      gdi::point at;  // in the frame's client area
      ui::Cursor busy;
    } places[] = {
        {"the right bar", {frame.RightEdge() + 50, view.top + 100}, ui::Cursor::app_starting},
        {"the view", {view.left + 10, view.top + 10}, ui::Cursor::arrow},
    };
    for (const auto& place : places) {
      SCOPED_TRACE(place.where);
      ui::test::MouseMove(frame.id(), place.at);
      ui::test::Flush();
      ASSERT_EQ(ui::GetCursor(), ui::Cursor::arrow);
      for (int i = 0; i < 3; ++i) PostToMainWindow(new ChangeCursorMessage(true));
      ui::test::Flush();
      EXPECT_EQ(ui::GetCursor(), place.busy);
      PostToMainWindow(new ChangeCursorMessage(false));
      ui::test::Flush();
      EXPECT_EQ(ui::GetCursor(), ui::Cursor::arrow);
    }
  });
}

}  // namespace
