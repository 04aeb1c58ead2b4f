// Hand-damaged project files (tests/data/damaged/), each named for its fault: the exact message
// of a failed open with the document left empty, or the values a crafted file is limited to.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>

#include "model/composition_document.h"
#include "tests/model/project_fixture.h"

namespace {

// A damaged file copied into the project folder beside three frames and two overlay files.
struct DamagedProject : test::project_fixture {
  explicit DamagedProject(const std::string& name) : path(project(name)) {
    make_files("shots", "f", 3);
    make_files("over", "o", 2);
    test::write_file(path, test::file_text(std::string(TW_TEST_DATA) + "/damaged/" + name));
    before = test::file_text(path);
  }

  // The text with the scratch folder written as "{root}".
  std::string rooted(std::string text) const {
    const std::string root = scratch.path().string();
    for (std::size_t at; (at = text.find(root)) != std::string::npos;) text.replace(at, root.size(), "{root}");
    return text;
  }
  std::string open_failure() { return rooted(open(path)); }

  std::string path;
  std::string before;
};

struct Failure {
  const char* file;
  std::optional<BoxAnswer> overlay_answer;
  const char* message;
};

class DamagedFileTest : public ::testing::TestWithParam<Failure> {};

TEST_P(DamagedFileTest, FailsWithItsMessageAndLeavesTheDocumentEmpty) {
  const Failure& c = GetParam();
  DamagedProject p(c.file);
  if (c.overlay_answer) p.boxes.answer(*c.overlay_answer);
  EXPECT_EQ(p.open_failure(), c.message);
  EXPECT_EQ(p.document.FrameCount(), 0);
  EXPECT_EQ(p.document.SegmentCount(), 0);
  EXPECT_TRUE(p.document.Overlay().IsEmpty());
  EXPECT_EQ(p.document.ProjectPath(), "");
  EXPECT_FALSE(p.document.IsModified());
  EXPECT_EQ(p.shell.operation_stack.back(), "opening project");
  EXPECT_EQ(test::file_text(p.path), p.before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        Failure{"cut_short.twp", {}, "stream parse error\n{root}/proj/cut_short.twp\nline 12, column 3"},
        Failure{"not_xml.twp", {}, "stream parse error\n{root}/proj/not_xml.twp\nline 1, column 1"},
        Failure{"second_work_area.twp", {}, "Node is ambiguous (tag = WorkArea)"},
        Failure{"param_without_attributes.twp", {}, "attribute not found\nin segment 1"},
        Failure{"no_mask.twp", {}, "incompatible segment mask dimensions (0, 0)\nin segment 1"},
        Failure{"origin_out_of_range.twp", {}, "segment origin (7) out of the composition\nin segment 1"},
        Failure{"missing_frame_file.twp", {},
                "path does not exist - {root}/shots/f9.bmp\n(base path is {root}/shots/, relative path is f9.bmp)"},
        Failure{"overlay_moved_away.twp", BoxAnswer::cancel, "operation canceled"}),
    [](const auto& info) { return std::filesystem::path(info.param.file).stem().string(); });

TEST(DamagedProject, OverlayMovedAwayAnsweredOkOpensWithoutOverlay) {
  DamagedProject p("overlay_moved_away.twp");
  ASSERT_EQ(p.open_failure(), "");
  const auto boxes = p.boxes.shown();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, BoxIcon::error);
  EXPECT_EQ(p.rooted(boxes[0].text),
            "Overlay loading error:\npath does not exist - {root}/gone/\n(base path is {root}/proj/, relative path is "
            "../gone/)\n\nOpen project without overlay?");
  EXPECT_TRUE(p.document.Overlay().IsEmpty());
  EXPECT_FALSE(p.document.IsOverlaySelected());
  EXPECT_EQ(p.document.Overlay().initialTransform, types::identity<double>());
  EXPECT_EQ(p.document.FrameCount(), 3);
}

struct Limits {
  const char* file;
  int current, shown, active;
  Span work_area;
  int match;
};

class LimitedValuesTest : public ::testing::TestWithParam<Limits> {};

// Each loaded index and range ends where the document's setters would keep it.
TEST_P(LimitedValuesTest, IndicesAndRangesAreLimited) {
  const Limits& c = GetParam();
  DamagedProject p(c.file);
  ASSERT_EQ(p.open_failure(), "");
  const CompositionDocument& d = p.document;
  EXPECT_EQ(d.CurrentFrame(), c.current);
  EXPECT_EQ(d.ShownFrame(), c.shown);
  EXPECT_EQ(d.ActiveSegment(), c.active);
  EXPECT_EQ(d.WorkArea(), c.work_area);
  EXPECT_EQ(d.Overlay().matchFrame, c.match);
}

INSTANTIATE_TEST_SUITE_P(Files, LimitedValuesTest,
                         ::testing::Values(Limits{"indices_out_of_range.twp", 2, 0, 0, {2, 3}, 2},
                                           Limits{"active_segment_below_none.twp", 0, 2, -1, {0, 1}, 0}),
                         [](const auto& info) { return std::filesystem::path(info.param.file).stem().string(); });

TEST(DamagedProject, TrimmingAndParametersAreLimited) {
  DamagedProject p("indices_out_of_range.twp");
  ASSERT_EQ(p.open_failure(), "");
  EXPECT_EQ(p.document.Overlay().trimming, (Span{2, 2}));
  const SegmentParams& params = p.document.SegmentAt(0).Parameters();
  EXPECT_EQ(params.InitialSearchRadius, 100u);
  EXPECT_EQ(params.ImageBlockSize, 1u);
  EXPECT_EQ(params.MaskGenerationPitch, 1u);
  EXPECT_EQ(params.MaxAcceleration, 100u);
}

TEST(DamagedProject, AMissingFileIsNamedWithTheSystemsReason) {
  test::project_fixture f;
  EXPECT_EQ(f.open(f.project("missing.twp")), "cannot open " + f.project("missing.twp") + ": No such file or directory");
}

// A read that waits for a pipe's writer is ended by opening the pipe's other end and closing it,
// so that the failure shows and the test goes on.
std::string OpenOrEndTheWait(test::project_fixture& f, const std::string& path) {
  auto opened = std::async(std::launch::async, [&] { return f.open(path); });
  if (opened.wait_for(std::chrono::seconds(20)) == std::future_status::ready) return opened.get();
  const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
  if (writer >= 0) ::close(writer);
  opened.wait();
  return "still reading after 20 s";
}

// A pipe would block Open until something writes to it, a device may never end; the project
// stays open and the message names what was chosen.
TEST(DamagedProject, WhatIsNotARegularFileIsRefusedBeforeItIsRead) {
  struct Case {
    const char* name;
    std::function<std::string(test::project_fixture&)> make;
  } cases[] = {
      {"a pipe",
       [](test::project_fixture& f) {
         const std::string path = f.project("pipe.twp");
         EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
         return path;
       }},
      {"a device", [](test::project_fixture&) { return std::string("/dev/null"); }},
      {"a folder",
       [](test::project_fixture& f) {
         const std::string path = f.project("folder.twp");
         std::filesystem::create_directories(path);
         return path;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::project_fixture f;
    f.set_real_frames(3);
    std::filesystem::create_directories(f.scratch.file("proj"));
    const std::string path = c.make(f);
    EXPECT_EQ(OpenOrEndTheWait(f, path), "not a regular file - " + path);
    EXPECT_EQ(f.document.FrameCount(), 3);
  }
}

// The shell may read a file before it closes the open project.
TEST(DamagedProject, NotXmlLeavesALoadedProjectLoadedAndModified) {
  DamagedProject p("not_xml.twp");
  p.set_real_frames(3);
  p.save("kept.twp");
  p.document.UndoQueue().MarkModified();
  EXPECT_EQ(p.open_failure(), "stream parse error\n{root}/proj/not_xml.twp\nline 1, column 1");
  EXPECT_EQ(p.document.FrameCount(), 3);
  EXPECT_TRUE(p.document.IsModified());
  EXPECT_EQ(p.document.ProjectPath(), p.project("kept.twp"));
}

}  // namespace
