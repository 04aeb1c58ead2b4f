// Saving while the processing thread tracks: each segment's motion is copied under its lock, so
// every saved file is well formed and holds a prefix of the motion the run ends with.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "core/archive.h"
#include "tests/model/project_fixture.h"
#include "tests/tracking/log_capture.h"
#include "tests/tracking/processing_fixture.h"
#include "xml/weave.h"

namespace {

using Affine = types::basic_affine<double>;

std::vector<Affine> saved_forward_motion(const std::string& path) {
  xml::weave file;
  file.read(path);
  xml::node segment = file.root().child(xml::filter("Segment"), xml::node());
  xml::archive ar(segment, true);
  std::vector<Affine> forward;
  xml::serialize_children(ar, "ForwardTransform", forward);
  return forward;
}

std::vector<Affine> as_written(const std::vector<Affine>& motion) {
  xml::weave file;
  file.create("S");
  xml::archive out(file.root(), false);
  std::vector<Affine> copy = motion;
  xml::serialize_children(out, "ForwardTransform", copy);
  xml::archive in(file.root(), true);
  xml::serialize_children(in, "ForwardTransform", copy);
  return copy;
}

TEST(ProjectSave, WhileTrackingSavesAPrefixOfTheMotion) {
  CaptureLog quiet;
  test::processing_fixture f(24, "project_save_while_tracking");
  const int k = 6;
  const std::string held = f.document.FrameFiles()[k];
  win32::event release(true, false);
  f.before_load = [&](const std::string& path) {
    if (path == held) (void)release.wait(win32::infinite);
  };
  TWSegment& s = f.add_segment(0, 0, 24);
  ASSERT_TRUE(s.StartProcessing());
  f.wait_for_posts(k);  // the tracker waits for frame k

  std::vector<std::string> saves;
  for (int i = 0; i < 8; ++i) {
    if (i == 1) release.set();
    std::string name = "p";  // appended, not prefixed: g++ 12 at -O3 warns falsely on "p" + text
    name += std::to_string(i) + ".twp";
    saves.push_back((f.dir / name).string());
    f.document.Save(saves.back());
  }
  f.finish();
  const std::vector<Affine> final_motion = as_written(s.Data()->forward);
  EXPECT_EQ(final_motion.size(), 24u);
  for (const std::string& path : saves) {
    ASSERT_TRUE(test::well_formed(path)) << path;
    const std::vector<Affine> saved = saved_forward_motion(path);
    ASSERT_LE(saved.size(), final_motion.size());
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), final_motion.begin())) << path;
  }
  EXPECT_GE(saved_forward_motion(saves.front()).size(), static_cast<std::size_t>(k));
  // A file saved while the segment was queued or tracked has no profile.
  EXPECT_EQ(test::file_text(saves.front()).find("TimingTree"), std::string::npos);
}

}  // namespace
