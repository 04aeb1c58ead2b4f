// The boundary between the application and a library with its own copy of the framework, as the
// trackline library will be: the library's control in the application's window.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/input.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/sys_color.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/platform/exported_names.h"
#include "tests/widgets/boundary/probe.h"
#include "tests/widgets/recording_widget.h"
#include "widgets/resources.h"
#include "widgets/small_slider.h"

namespace {

struct reporting_app final : ui::Application {
  std::vector<std::string> reported;
  void OnUncaughtException(std::exception_ptr error) override {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      reported.emplace_back(e.what());
    } catch (...) {
      reported.emplace_back("?");
    }
  }
};

using probe_ptr = std::unique_ptr<probe::Probe, void (*)(probe::Probe*)>;

probe_ptr make_probe() { return {CreateProbe(), FreeProbe}; }

struct Boundary : testing::Test {
  reporting_app app;
  ui::ResourceModule app_module{"application"};
  widgets_testing::test_root<ui::FrameWindow> root;
  probe_ptr probe = make_probe();
  void SetUp() override {
    MyFC::SetResourceModule(&app_module);
    probe->SetBounds({20, 10, 220, 110});
    root.AddChild(probe.get());
    ASSERT_TRUE(root.Open(300, 150));
  }
  void TearDown() override { MyFC::SetResourceModule(nullptr); }
};

TEST_F(Boundary, TheLibrarysControlTakesClicksDragsUnderCaptureScrollsAndTicks) {
  ui::test::Click(root.id(), {30, 20});
  EXPECT_EQ(probe->Clicks(), 1);

  ui::test::Advance(ui::GetDoubleClickTime() + 1);
  ui::test::MouseDown(root.id(), {40, 20});
  EXPECT_EQ(root.GetCaptureControl(), static_cast<MyFC::Control*>(probe.get()));
  ui::test::MouseMove(root.id(), {250, 140}, ui::MK_LBUTTON);  // outside the control
  ui::test::MouseUp(root.id(), {260, 145});
  EXPECT_GE(probe->DragSteps(), 2);
  EXPECT_EQ(probe->Drops(), 1);
  EXPECT_EQ(root.GetCaptureControl(), nullptr);
  EXPECT_EQ(ui::GetCapture(), 0u);

  ui::Window* bar = ui::FromId(probe->ScrollBarWindow());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetParent(), &root);
  EXPECT_EQ(bar->GetWindowRect(), (gdi::rect{20, 98, 220, 110}));
  ui::SCROLLINFO info{sizeof(ui::SCROLLINFO), ui::SIF_ALL, 0, 100000, 10, 0, 0};
  static_cast<ui::ScrollBarControl*>(bar)->SetScrollInfo(info);
  ui::test::ScrollLine(probe->ScrollBarWindow());
  ui::test::Flush();
  ASSERT_FALSE(probe->Scrolls().empty());
  EXPECT_EQ(probe->Scrolls().front().first, ui::SB_LINEDOWN);
  root.SendMessage(ui::WM_HSCROLL, ui::scroll_wparam(ui::SB_THUMBTRACK, 70000),
                   static_cast<ui::LPARAM>(probe->ScrollBarWindow()));
  EXPECT_EQ(probe->Scrolls().back(), (std::pair<unsigned, int>{ui::SB_THUMBTRACK, 70000}));

  probe->StartTicking(100);
  ui::test::Advance(350);
  EXPECT_EQ(probe->Ticks(), 3);
}

TEST_F(Boundary, TheLibraryDrawsIntoTheApplicationsBackBuffer) {
  ui::test::Flush();
  const gdi::surface_pixel green{0, 128, 0, 0};
  EXPECT_EQ(root.GetMemoryDC().target().pixel(30, 20), green);
  EXPECT_EQ(ui::test::Snapshot(root.id()).pixel(30, 20), green);
  EXPECT_EQ(ui::test::Snapshot(root.id()).pixel(10, 5), (gdi::surface_pixel{0, 0, 0, 0}));  // the root paints nothing
}

TEST_F(Boundary, AStandardExceptionFromTheLibrarysHandlerReachesTheGuardAndTheLoopGoesOn) {
  probe->ThrowOnNextPress();
  ui::test::Click(root.id(), {30, 20});
  EXPECT_EQ(app.reported, (std::vector<std::string>{"the probe refused a press"}));
  EXPECT_EQ(probe->Clicks(), 0);
  ui::test::Advance(ui::GetDoubleClickTime() + 1);
  ui::test::Click(root.id(), {30, 20});
  EXPECT_EQ(probe->Clicks(), 1);
}

TEST_F(Boundary, EachSideKeepsItsOwnResourceModule) {
  EXPECT_EQ(probe->ResourceModuleName(), "probe library");
  EXPECT_EQ(MyFC::GetResourceModule(), &app_module);
}

TEST_F(Boundary, TheLibraryFreesWhatItMadeAndItsControlLeavesTheTree) {
  probe_ptr second = make_probe();
  root.AddChild(second.get());
  EXPECT_EQ(probe->LiveProbes(), 2);
  const ui::window_id second_bar = second->ScrollBarWindow();
  second.reset();
  EXPECT_EQ(probe->LiveProbes(), 1);
  EXPECT_EQ(root.GetChildren(), (std::vector<MyFC::Control*>{probe.get()}));
  EXPECT_EQ(ui::FromId(second_bar), nullptr);
}

// The application's slider asks its subclass for the value; the library's keeps it.
struct app_slider final : SmallSlider {
  double value = 0.25;
  [[nodiscard]] double GetValue() const override { return value; }
  void SetValue(double v) override { value = v; }
};

TEST_F(Boundary, EachSideReachesItsOwnClassOfOneName) {
  const probe::SliderReport library = probe->SliderClash();
  EXPECT_EQ(library.value, 1.0);
  EXPECT_EQ(library.changes, 1);
  EXPECT_NE(library.size, sizeof(SmallSlider));
  app_slider mine;
  mine.SetBounds({0, 0, 112, 16});
  root.AddChild(&mine);
  ui::test::Click(root.id(), {81, 8});  // 75 pixels along a 100-pixel track
  EXPECT_EQ(mine.value, 0.75);
}

TEST(BoundaryLibrary, ExportsExactlyItsTwoEntries) {
  std::vector<std::string> names = platform_testing::exported_names(TW_PROBE_LIBRARY);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"CreateProbe", "FreeProbe"}));
}

}  // namespace
