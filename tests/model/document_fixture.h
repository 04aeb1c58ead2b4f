#pragma once
// A composition document over the fake shell and a main window drained by hand, with frames
// that need no files (the file names are only read when a frame is loaded), segments made at
// will and listeners on the composition and the overlay. The set-up steps leave no record.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/composition_document.h"
#include "tests/model/fake_main_window.h"
#include "tests/model/fake_shell.h"
#include "tests/model/recording_listeners.h"

namespace test {

struct document_fixture {
  document_fixture() {
    document.CompositionInterface().SetEventListener(&composition_listener);
    document.Overlay().Interface().SetEventListener(&overlay_listener);
    shell.forget_calls();
  }

  // `n` frames named "frame<i>.bmp", as a loaded sequence leaves them; not modified.
  void set_frames(int n, int width = 8, int height = 6) {
    std::vector<std::string> files;
    for (int i = 0; i < n; ++i) files.push_back("frame" + std::to_string(i) + ".bmp");
    set_frames(std::move(files), width, height);
  }

  // Those frames of that size, set as a project's reader sets them: the files are not read.
  void set_frames(std::vector<std::string> files, int width, int height) {
    const int n = static_cast<int>(files.size());
    document.StoredFrameFiles() = std::move(files);
    CompositionSettings& stored = document.StoredSettings();
    stored.frameSize = {width, height};
    stored.currentFrame = n > 0 ? 0 : -1;
    stored.shownFrame = n > 0 ? 0 : -1;
    stored.workArea = {0, n};
    document.UpdateSegmentMap();
    forget();
  }

  // A new segment at the bottom of the list (index `index`, by default the end) with that key
  // frame and time span.
  TWSegment& add_segment(int key, int first, int last, int index = -1) {
    const int at = index < 0 ? document.SegmentCount() : index;
    document.InsertSegment(at, std::make_unique<TWSegment>(&document, key));
    TWSegment& segment = document.SegmentAt(at);
    segment.SetTimeSpan(first, last);
    document.UpdateSegmentMap();
    forget();
    return segment;
  }

  // What the set-up did is no part of the test.
  void forget() {
    shell.forget_calls();
    notified.clear();
  }

  fake_main_window window;
  fake_shell_installer installer{&window};
  CompositionDocument document;
  fake_shell& shell = *installer.made;
  std::vector<std::string> notified;
  recording_composition_listener composition_listener{notified};
  recording_overlay_listener overlay_listener{notified};
};

}  // namespace test
