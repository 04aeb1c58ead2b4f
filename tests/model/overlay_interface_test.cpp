#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "image/bmp_codec.h"
#include "image/image.h"
#include "model/tw_action_queue.h"
#include "tests/core/scripted_boxes.h"
#include "tests/model/document_fixture.h"

namespace {

using Affine = types::basic_affine<double>;
using Files = std::vector<std::string>;
using Names = std::vector<std::string>;

// A composition of 20 frames of 8 x 6 and overlay files of 4 x 3 with alpha ("rgba", "live0" to
// "live9"), without alpha ("rgb"), and of 12 x 9 ("big").
struct overlay_fixture : test::document_fixture {
  // A folder of the test's own and of this process: ctest runs the tests of this file side by
  // side, and other runs of the suite may share the temporary folder.
  overlay_fixture()
      : dir(std::filesystem::path(testing::TempDir()) /
            (std::string("overlay_") + testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
             std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir);
    write("rgba", 4, 3, write_bmp32);
    write("rgb", 4, 3, write_bmp24);
    write("big", 12, 9, write_bmp32);
    for (int i = 0; i < 10; ++i) live.push_back(write("live" + std::to_string(i), 4, 3, write_bmp32));
    set_frames(20);
  }
  ~overlay_fixture() { std::filesystem::remove_all(dir); }

  std::string write(const std::string& name, std::uint32_t w, std::uint32_t h, bmp_body_writer body) {
    img::image<img::bgra> image(w, h);
    const std::string path = (dir / (name + ".bmp")).string();
    write_bmp(path, image, body);
    return path;
  }
  std::string file(const std::string& name) const { return (dir / (name + ".bmp")).string(); }

  OverlayData& data() { return document.Overlay(); }
  TWOverlayInterface& overlay() { return document.Overlay().Interface(); }
  Names steps() const { return UndoWatchItems(const_cast<CompositionDocument&>(document).UndoQueue()); }
  void undo() { document.UndoQueue().Undo(); }
  void redo() { document.UndoQueue().Redo(); }

  // Everything that an import or a clear must keep or restore.
  struct state {
    Files files;
    int offset;
    Span trimming;
    int match;
    Span active;
    Affine transform;
    AlphaInterpretation alpha;
    Alignment alignment;
    FrameSize size;
    bool selected;
    bool operator==(const state&) const = default;
  };
  state now() {
    const OverlayData& o = data();
    return {o.frameFiles,       o.sourceOffset,        o.trimming, o.matchFrame, o.ActiveRange(),
            o.initialTransform, o.alphaInterpretation, o.alignment, o.frameSize, o.IsSelected()};
  }
  // A loaded live overlay with every setting moved off its default, selected.
  void load_edited_live() {
    document.SetCurrentFrame(2);
    ASSERT_TRUE(overlay().Import(live));
    ASSERT_TRUE(overlay().SetTrimming({1, 8}));
    ASSERT_TRUE(overlay().SetMatchFrame(6));
    ASSERT_TRUE(overlay().SetAlphaInterpretation(AlphaInterpretation::InvertedStraight));
    Affine t = types::identity<double>();
    t.xy = 0.25;
    ASSERT_TRUE(overlay().SetInitialTransform(t));
    document.SelectOverlay(true);
    document.UndoQueue().Clear();
    forget();
  }

  std::filesystem::path dir;
  Files live;
  test::scripted_boxes boxes;
};

Affine Translation(double x, double y) {
  Affine t = types::identity<double>();
  t.x = x;
  t.y = y;
  return t;
}

TEST(OverlayInterface, LiveOverlayLoadedAtFrame7) {
  overlay_fixture f;
  f.document.SetCurrentFrame(7);
  f.forget();
  ASSERT_TRUE(f.overlay().Import(f.live));
  EXPECT_EQ(f.overlay().SourceOffset(), 7);
  EXPECT_EQ(f.overlay().Trimming(), (Span{0, 10}));
  EXPECT_EQ(f.overlay().MatchFrame(), 7);
  EXPECT_FALSE(f.overlay().IsStill());
  EXPECT_EQ(f.notified.front(), "Loaded");
  EXPECT_EQ(f.steps(), Names{"Load Overlay"});
  EXPECT_TRUE(f.boxes.shown().empty());  // the files have alpha
}

TEST(OverlayInterface, StillOverlayCoversTheCompositionAndKeepsItsOffset) {
  overlay_fixture f;
  f.document.SetCurrentFrame(7);
  f.forget();
  ASSERT_TRUE(f.overlay().Import({f.file("rgba")}));
  EXPECT_TRUE(f.overlay().IsStill());
  EXPECT_EQ(f.overlay().SourceOffset(), 0);
  EXPECT_EQ(f.overlay().Trimming(), (Span{0, 20}));
  EXPECT_EQ(f.overlay().FrameCount(), 20);
  EXPECT_FALSE(f.overlay().SetSourceOffset(3));
  EXPECT_EQ(f.steps(), Names{"Load Overlay"});
}

struct SetterCase {
  const char* name;
  std::function<bool(TWOverlayInterface&)> request;
  std::function<bool(const OverlayData&)> done;
  const char* notified;  // the first notification of Do, or null for none
};

// On a live overlay of 10 files at offset 0: each setter's step, undone and redone.
TEST(OverlayInterface, SettersAreUndoableStepsWithTheirClamps) {
  const SetterCase cases[] = {
      {"Change Offset", [](TWOverlayInterface& o) { return o.SetSourceOffset(-30); },
       [](const OverlayData& o) { return o.sourceOffset == -10; }, "SourceOffsetChanged"},
      {"Trim Overlay", [](TWOverlayInterface& o) { return o.SetTrimming({5, 3}); },
       [](const OverlayData& o) { return o.trimming == Span{5, 5}; }, "TrimmingChanged"},
      {"Change Match Frame", [](TWOverlayInterface& o) { return o.SetMatchFrame(30); },
       [](const OverlayData& o) { return o.matchFrame == 19; }, "MatchFrameChanged"},
      {"Change Transformation", [](TWOverlayInterface& o) { return o.SetInitialTransform(Translation(1.5, 0)); },
       [](const OverlayData& o) { return o.initialTransform == Translation(1.5, 0) && o.alignment == Alignment::None; },
       nullptr},
      {"Change Alignment", [](TWOverlayInterface& o) { return o.SetAlignment(Alignment::BottomRight); },
       [](const OverlayData& o) {
         return o.initialTransform == Translation(4, 3) && o.alignment == Alignment::BottomRight;
       },
       nullptr},
      {"Change Alpha", [](TWOverlayInterface& o) { return o.SetAlphaInterpretation(AlphaInterpretation::Straight); },
       [](const OverlayData& o) { return o.alphaInterpretation == AlphaInterpretation::Straight; }, nullptr},
  };
  for (const SetterCase& c : cases) {
    SCOPED_TRACE(c.name);
    overlay_fixture f;
    ASSERT_TRUE(f.overlay().Import(f.live));
    f.document.UndoQueue().Clear();
    f.forget();
    const auto before = f.now();
    ASSERT_TRUE(c.request(f.overlay()));
    EXPECT_TRUE(c.done(f.data()));
    EXPECT_EQ(f.steps(), Names{c.name});
    if (c.notified != nullptr) {
      ASSERT_FALSE(f.notified.empty());
      EXPECT_EQ(f.notified.front(), c.notified);
    } else {
      EXPECT_TRUE(f.notified.empty());
    }
    EXPECT_FALSE(c.request(f.overlay()));  // the same again changes nothing
    f.undo();
    auto after = f.now();
    // A placement set by hand has turned the alignment into None for good.
    if (std::string(c.name) == "Change Transformation") after.alignment = before.alignment;
    EXPECT_TRUE(after == before);
    f.redo();
    EXPECT_TRUE(c.done(f.data()));
  }
}

TEST(OverlayInterface, UndoingAnAlignmentRestoresThePlacementOfBefore) {
  overlay_fixture f;
  ASSERT_TRUE(f.overlay().Import(f.live));
  ASSERT_TRUE(f.overlay().SetInitialTransform(Translation(1, 2)));
  ASSERT_EQ(f.overlay().Alignment(), Alignment::None);
  ASSERT_TRUE(f.overlay().SetAlignment(Alignment::TopLeft));
  EXPECT_TRUE(f.overlay().InitialTransform() == types::identity<double>());
  f.undo();
  EXPECT_EQ(f.overlay().Alignment(), Alignment::None);
  EXPECT_TRUE(f.overlay().InitialTransform() == Translation(1, 2));
}

TEST(OverlayInterface, AnOverlayLargerThanTheCompositionAlignsItsFarEdge) {
  overlay_fixture f;
  ASSERT_TRUE(f.overlay().Import({f.file("big")}));
  ASSERT_TRUE(f.overlay().SetAlignment(Alignment::BottomRight));
  EXPECT_TRUE(f.overlay().InitialTransform() == Translation(-4, -3));
  ASSERT_TRUE(f.overlay().SetAlignment(Alignment::TopRight));
  EXPECT_TRUE(f.overlay().InitialTransform() == Translation(-4, 0));
}

TEST(OverlayInterface, LoadingIntoAnEmptyOverlayTakesThePreferences) {
  overlay_fixture f;
  f.shell.overlay_alignment = Alignment::BottomLeft;
  f.shell.overlay_alpha = AlphaInterpretation::Straight;
  ASSERT_TRUE(f.overlay().Import(f.live));
  EXPECT_EQ(f.overlay().Alignment(), Alignment::BottomLeft);
  EXPECT_EQ(f.overlay().AlphaInterpretation(), AlphaInterpretation::Straight);
  EXPECT_TRUE(f.overlay().InitialTransform() == Translation(0, 3));
}

TEST(OverlayInterface, ImportIntoAnEmptyOverlayUndoesToEmptyAndRedoesWithoutAsking) {
  overlay_fixture f;
  f.boxes.answer(BoxAnswer::ok);
  ASSERT_TRUE(f.overlay().Import({f.file("rgb")}));
  ASSERT_EQ(f.boxes.shown().size(), 1u);
  EXPECT_EQ(f.boxes.shown()[0].text,
            "You have an image with no Alpha channel.\nWhen loaded as Overlay it will not lead to\nmeaningful results. "
            "Proceed?");
  EXPECT_EQ(f.boxes.shown()[0].icon, BoxIcon::warning);
  f.undo();
  EXPECT_TRUE(f.overlay().IsEmpty());
  f.redo();
  EXPECT_FALSE(f.overlay().IsEmpty());
  EXPECT_EQ(f.boxes.shown().size(), 1u);
}

TEST(OverlayInterface, ImportOverALoadedOverlayUndoesToItExactly) {
  overlay_fixture f;
  f.load_edited_live();
  const auto before = f.now();
  ASSERT_TRUE(f.overlay().Import({f.file("rgba")}));
  EXPECT_TRUE(f.overlay().IsStill());
  EXPECT_FALSE(f.overlay().IsSelected());
  f.undo();
  EXPECT_TRUE(f.now() == before);
  f.redo();
  EXPECT_TRUE(f.overlay().IsStill());
  EXPECT_TRUE(f.boxes.shown().empty());
}

TEST(OverlayInterface, AFailedImportLeavesThePreviousOverlayAsItWas) {
  overlay_fixture f;
  f.load_edited_live();
  const auto before = f.now();

  f.boxes.answer(BoxAnswer::cancel);
  EXPECT_FALSE(f.overlay().Import({f.file("rgb")}));
  EXPECT_TRUE(f.now() == before);  // the declined file's size included
  EXPECT_TRUE(f.shell.operation_stack.empty());

  EXPECT_THROW(f.overlay().Import({f.file("missing")}), std::runtime_error);
  EXPECT_TRUE(f.now() == before);
  EXPECT_EQ(f.shell.operation_stack, Names{"importing overlay"});
  EXPECT_EQ(f.steps(), Names{"(Empty)"});
  EXPECT_TRUE(f.notified.empty());
}

TEST(OverlayInterface, ImportIsRefusedWithoutFramesOrFiles) {
  test::document_fixture f;
  EXPECT_FALSE(f.document.Overlay().Interface().Import({"whatever.bmp"}));
  overlay_fixture g;
  EXPECT_FALSE(g.overlay().Import({}));
}

TEST(OverlayInterface, ClearUndoAndRedo) {
  overlay_fixture f;
  EXPECT_FALSE(f.overlay().Clear());
  f.load_edited_live();
  const auto before = f.now();
  ASSERT_TRUE(f.overlay().Clear());
  EXPECT_TRUE(f.overlay().IsEmpty());
  EXPECT_EQ(f.steps(), Names{"Clear Overlay"});
  EXPECT_EQ(f.notified, (Names{"SelectionChanged", "Cleared"}));
  f.undo();
  EXPECT_TRUE(f.now() == before);
  EXPECT_TRUE(f.shell.operation_stack.empty());
  f.redo();
  EXPECT_TRUE(f.overlay().IsEmpty());
}

TEST(OverlayInterface, ReservedSlotsKeepTheirBehaviour) {
  overlay_fixture f;
  EXPECT_FALSE(f.overlay().Reserved13());
  f.overlay().Reserved14();
  f.overlay().Reserved15();
  EXPECT_TRUE(f.notified.empty());
}

}  // namespace
