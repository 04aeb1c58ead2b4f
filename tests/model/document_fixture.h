#pragma once
// A composition document over the fake shell and a main window drained by hand, with frames
// that need no files (the file names are only read when a frame is loaded), segments made at
// will and listeners on the composition and the overlay. The set-up steps leave no record.
#include <memory>
#include <string>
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
    for (int i = 0; i < n; ++i) document.frameFiles.push_back("frame" + std::to_string(i) + ".bmp");
    document.frameSize = {width, height};
    document.currentFrame = n > 0 ? 0 : -1;
    document.shownFrame = n > 0 ? 0 : -1;
    document.workArea = {0, n};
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
