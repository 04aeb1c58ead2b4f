#include "model/internal/project_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>

#include "core/hex_blob.h"
#include "interchange/message.h"
#include "interchange/project_payload.h"
#include "model/composition_document.h"
#include "tests/model/project_fixture.h"
#include "xml/weave.h"

namespace {

using Affine = types::basic_affine<double>;

constexpr Affine kMoved{1.5, -2.25, 1.0, 0.1, -0.1, 1.0};
constexpr Affine kThird{1.0 / 3.0, 2.0 / 3.0, 0.999999, 0.0, 0.0, 1.25};

// Every kind of content a project holds, with values that differ from the defaults.
struct GoldenProject : test::project_fixture {
  GoldenProject() {
    set_real_frames(3);
    document.SetFramerate(25);
    document.SetPixelAspect({10, 11});
    document.SetStartFrame(100);
    document.SetExportInaccuracy(0.5f);
    document.SetTask(TaskType::MotionCompensation);
    document.SetExportModel(ExportModel::RigidScale);
    document.SetWorkArea(1, 3);
    document.SetCurrentFrame(1);
    document.SetShownFrame(2, false);

    TWSegment& segment = add_segment(1, 0, 3);
    img::bitmask mask(8, 6);
    mask.fill(false);
    mask.set(2, 3, true);
    mask.set(7, 5, true);
    segment.SetMask(mask);
    SegmentParams params = segment.Parameters();
    params.InitialSearchRadius = 20;
    params.MotionEstimation = MotionEstimation::Fast;
    params.MotionModel = TransformClass::Translation;
    params.OriginalMaskInAllFrames = true;
    segment.SetParameters(params);
    segment.Data()->backward = {kMoved};
    segment.Data()->forward = {types::identity<double>(), kThird};
    segment.SetDataSpan(0, 3);
    TimingTree::Node& track = segment.Timing().Root().Child("track");
    track.calls_count = 2;
    track.node_time = 1234;
    track.subtree_time = 5678;
    document.SetActiveSegment(0);

    OverlayData& overlay = document.Overlay();
    overlay.frameFiles = make_files("over", "o", 3);
    overlay.sourceOffset = 1;
    overlay.trimming = {1, 3};
    overlay.matchFrame = 1;
    overlay.frameSize = {4, 4};
    overlay.alphaInterpretation = AlphaInterpretation::Straight;
    overlay.alignment = Alignment::TopRight;
    overlay.initialTransform = {3, 4, 2, 0, 0, 2};
    document.UpdateSegmentMap();
    forget();
  }
};

TEST(ProjectFile, GoldenProjectIsWrittenByteForByte) {
  GoldenProject golden;
  const std::string written = golden.save();
  EXPECT_EQ(written, test::file_text(std::string(TW_TEST_DATA) + "/golden.twp"));
}

}  // namespace

namespace {

// Saving, emptying and opening again gives the same document: written once more, the same file.
TEST(ProjectFile, RoundTripKeepsEveryField) {
  GoldenProject golden;
  const std::string first = golden.save();
  golden.document.Reset();
  golden.forget();
  ASSERT_EQ(golden.open(golden.project()), "");
  EXPECT_EQ(golden.save("again.twp"), first);

  CompositionDocument& d = golden.document;
  EXPECT_EQ(d.ProjectPath(), golden.project("again.twp"));
  ASSERT_EQ(d.SegmentCount(), 1);
  const TWSegment& segment = d.SegmentAt(0);
  EXPECT_EQ(segment.Mask().count(), 2u);
  EXPECT_TRUE(segment.Mask().get(2, 3));
  EXPECT_TRUE(segment.Mask().get(7, 5));
  EXPECT_EQ(segment.DataSpan(), (Span{0, 3}));
  // Six significant digits.
  EXPECT_EQ(segment.Data()->forward[1].x, 0.333333);
  EXPECT_EQ(segment.Parameters().MotionModel, TransformClass::Translation);
  EXPECT_EQ(d.Overlay().trimming, (Span{1, 3}));
  EXPECT_EQ(d.Overlay().frameSize, (FrameSize{4, 4}));
  EXPECT_EQ(d.Framerate(), 25u);
  EXPECT_EQ(d.PixelAspect().num, 10);
  EXPECT_EQ(d.StartFrame(), 100);
}

TEST(ProjectFile, OpenNotifiesAndEditsTheActiveSegmentUnmodified) {
  GoldenProject golden;
  // Both, as a file may say: the active segment wins.
  golden.document.StoredSettings().overlaySelected = true;
  golden.save();
  golden.document.Reset();
  golden.forget();
  ASSERT_EQ(golden.open(golden.project()), "");
  CompositionDocument& d = golden.document;
  EXPECT_FALSE(d.IsModified());
  EXPECT_FALSE(d.IsOverlaySelected());
  EXPECT_EQ(golden.notified, (std::vector<std::string>{"Closed", "Cleared", "Reset", "Loaded"}));
  EXPECT_EQ(golden.shell.calls_starting("EditProperties").back(), "EditProperties(Segment, Segment Properties)");
  EXPECT_TRUE(golden.shell.operation_stack.empty());
}

// The file's defaults are not written and read back as the file's, not the document's.
TEST(ProjectFile, DefaultsAreLeftOutAndReadBack) {
  test::project_fixture f;
  f.set_real_frames(2);
  f.document.SetFramerate(30);
  f.document.SetPixelAspect({2, 2});
  TWSegment& segment = f.add_segment(0, 0, 2);
  img::bitmask empty(8, 6);
  empty.fill(false);
  segment.SetMask(empty);
  SegmentParams params = segment.Parameters();
  params.MotionModel = static_cast<TransformClass>(1);
  segment.SetParameters(params);
  const std::string text = f.save();
  SCOPED_TRACE(text);
  for (const char* absent : {"Framerate", "PixelAspectRatio", "StartFrame", "ExportInaccuracy", "Task=", "ExportModel",
                             "MotionEstimation", "Trimming", "SourceOffset", "Match=", "first="}) {
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  }
  for (const char* present : {"CurrentTime", "PreviewTime", "OverlayActive", "ActiveSegment", "<WorkArea", "<Dim",
                              "<Underlay", "<Overlay", "MotionModel=\"affine\"", "<TimingTree"}) {
    EXPECT_NE(text.find(present), std::string::npos) << present;
  }
  f.document.Reset();
  ASSERT_EQ(f.open(f.project()), "");
  EXPECT_EQ(f.document.Framerate(), 30u);
  EXPECT_EQ(f.document.PixelAspect().num, 1);
  EXPECT_EQ(f.document.SegmentAt(0).Parameters().MotionModel, TransformClass::Affine);
  EXPECT_EQ(f.document.SegmentAt(0).Mask().count(), 0u);
}

// The plug-in reads project files as the Project payload, against the file's own folder.
TEST(ProjectFile, ReadsAsProjectPayload) {
  GoldenProject golden;
  golden.save();
  xml::weave file;
  file.read(golden.project());
  ProjectPayload payload;
  payload.base_path = golden.project();
  xml::archive ar(file.root(), true);
  SerializeProjectPayload(ar, payload);
  EXPECT_EQ(payload.name, "golden");
  EXPECT_EQ(*payload.underlay_files, golden.document.FrameFiles());
  EXPECT_EQ(*payload.overlay.files, golden.document.Overlay().frameFiles);
  EXPECT_EQ(payload.overlay.source_offset, 1);
  EXPECT_EQ(payload.overlay.trimming, (Span{1, 3}));
  EXPECT_EQ(payload.transformations.first, 1);
  ASSERT_EQ(payload.transformations.transforms->size(), 2u);
  EXPECT_EQ((*payload.transformations.transforms)[1].x, 0.333333);
  EXPECT_EQ(payload.transformations.export_model, ExportModel::RigidScale);
  EXPECT_EQ(payload.frame_rate, 25u);
}

// Messages read back as the plug-in reads them, through the text that travels.
template <class Payload, class Serialize>
void read_back(Message& sent, Payload& payload, Serialize serialize) {
  Message received;
  received.FromText(sent.ToText());
  xml::archive ar(received.Root(), true);
  serialize(ar, payload);
}

TEST(ProjectFile, ProjectMessageCarriesTheDocument) {
  GoldenProject golden;
  Message message;
  golden.document.MakeProjectMessage(message);
  EXPECT_EQ(message.type(), MessageType::Project);
  ProjectPayload payload;
  read_back(message, payload, SerializeProjectPayload);
  EXPECT_EQ(payload.name, "");  // never saved
  EXPECT_EQ(*payload.underlay_files, golden.document.FrameFiles());
  EXPECT_EQ(payload.transformations.transforms->size(), 2u);
  EXPECT_EQ(payload.transformations.initial_transform, (Affine{3, 4, 2, 0, 0, 2}));

  golden.save();
  golden.document.MakeProjectMessage(message);
  EXPECT_NE(message.ToText().find("Name=\"golden\""), std::string::npos);
}

TEST(ProjectFile, ProjectMessageWithoutOverlayFramesReadsBack) {
  test::project_fixture f;
  f.set_real_frames(2);
  Message message;
  f.document.MakeProjectMessage(message);
  ProjectPayload payload;
  read_back(message, payload, SerializeProjectPayload);
  EXPECT_EQ(*payload.underlay_files, f.document.FrameFiles());
  EXPECT_TRUE(payload.overlay.files->empty());
}

TEST(ProjectFile, TransformationsMessageCarriesTheOverlaysMotion) {
  GoldenProject golden;
  Message message;
  golden.document.Overlay().MakeTransformationsMessage(message);
  EXPECT_EQ(message.type(), MessageType::Transformations);
  TransformationsPayload payload;
  read_back(message, payload, SerializeTransformations);
  EXPECT_EQ(payload.first, 1);
  ASSERT_EQ(payload.transforms->size(), 2u);
  EXPECT_EQ((*payload.transforms)[0], types::identity<double>());
  EXPECT_EQ(payload.task, TaskType::MotionCompensation);
  EXPECT_EQ(payload.export_inaccuracy, 0.5f);
}

}  // namespace

namespace {

// A valid project of three frames and one segment; each rule below edits one place of it.
const char* const kBase = R"(<Tarnwick ActiveSegment="0" CurrentTime="1" OverlayActive="0" PreviewTime="1">
 <WorkArea last="3"/>
 <Dim sx="8" sy="6"/>
 <Underlay path="../shots/">
  <Frame path="f0.bmp"/>
  <Frame path="f1.bmp"/>
  <Frame path="f2.bmp"/>
 </Underlay>
 <Overlay path="../over/">
  <Frame path="o0.bmp"/>
  <Frame path="o1.bmp"/>
 </Overlay>
 <Segment Origin="1">
  <TimeSpan last="3"/>
  <Param ImageBlockSize="8" InitialSearchRadius="15" MaskGenerationPitch="7" MaxAcceleration="5" OriginalMaskInAllFrames="0"/>
  <Mask encoded="89504e470d0a1a0a0000000d4948445200000008000000060103000000c4cb4db800000006504c5445000000ffffffa5d99fdd0000000b4944415408996360400000000c00016447dd750000000049454e44ae426082"/>
  <ForwardTransform/>
 </Segment>
 <InitialTransform x="5"/>
</Tarnwick>
)";

bool SquarePixels(const CompositionDocument& d) { return d.PixelAspect().num == 1 && d.PixelAspect().den == 1u; }

std::function<bool(const CompositionDocument&)> Inaccuracy(float expected) {
  return [expected](const CompositionDocument& d) { return d.ExportInaccuracy() == expected; };
}

struct LoadRule {
  const char* name;
  const char* from;  // replaced in the base text by `to`
  const char* to;
  const char* message;  // "" when the file opens
  std::function<bool(const CompositionDocument&)> holds = [](const CompositionDocument&) { return true; };
  int boxes = 0;
};

TEST(ProjectFile, LoadRules) {
  const LoadRule rules[] = {
      {"the file's defaults", "", "", "",
       [](const CompositionDocument& d) {
         return d.Framerate() == 30 && d.PixelAspect().num == 1 && d.StartFrame() == 0 && d.ExportInaccuracy() == 0 &&
                d.Task() == TaskType::MotionTracking && d.SegmentAt(0).Parameters().MotionEstimation ==
                                                          MotionEstimation::Normal;
       }},
      {"a root without CurrentTime", " CurrentTime=\"1\"", "", "attribute not found"},
      {"an unreadable number", "CurrentTime=\"1\"", "CurrentTime=\"one\"", "attribute parse error"},
      {"a word outside its table", "OverlayActive", "Task=\"Nonsense\" ExportModel=\"auto\" OverlayActive", "",
       [](const CompositionDocument& d) { return d.Task() == TaskType::MotionTracking && d.ExportModel() == ExportModel::Auto; }},
      {"a work area past the end", "<WorkArea last=\"3\"/>", "<WorkArea first=\"1\" last=\"500\"/>", "",
       [](const CompositionDocument& d) { return d.WorkArea() == Span{1, 3}; }},
      {"a match frame past the end", "<Overlay ", "<Overlay Match=\"400\" ", "",
       [](const CompositionDocument& d) { return d.Overlay().matchFrame == 2; }},
      {"a second Param", "<Mask", "<Param/>\n  <Mask", "Node is ambiguous (tag = Param)\nin segment 1"},
      {"a second Overlay, before any question", "<Segment", "<Overlay/>\n <Segment", "Node is ambiguous (tag = Overlay)"},
      {"a second Trimming, asked about", "</Overlay>", "<Trimming/><Trimming/>\n </Overlay>", "",
       [](const CompositionDocument& d) { return d.Overlay().IsEmpty() && d.Overlay().initialTransform.x == 0; }, 1},
      {"a PixelAspectRatio without den", "<Dim sx", "<PixelAspectRatio num=\"2\"/>\n <Dim sx", "attribute not found"},
      {"unknown elements and attributes", "<Segment ", "<Note text=\"x\"/>\n <Segment Colour=\"red\" ", ""},
      {"the overlay's motion, read with frames", "", "", "",
       [](const CompositionDocument& d) { return d.Overlay().initialTransform.x == 5; }},
      {"no TimingTree: a bare root", "", "", "",
       [](const CompositionDocument& d) { return d.SegmentAt(0).Timing().Root().children.empty(); }},
      {"a time span past the end", "<TimeSpan last=\"3\"/>", "<TimeSpan first=\"-4\" last=\"9\"/>", "",
       [](const CompositionDocument& d) { return d.SegmentAt(0).TimeSpan() == Span{0, 3}; }},
      {"MotionModel 1 written as affine", "OriginalMaskInAllFrames=\"0\"", "OriginalMaskInAllFrames=\"0\" MotionModel=\"affine\"",
       "", [](const CompositionDocument& d) { return d.SegmentAt(0).Parameters().MotionModel == TransformClass::Affine; }},
      {"an overlay offset past the end", "<Overlay ", "<Overlay SourceOffset=\"2147483647\" ", "",
       [](const CompositionDocument& d) { return d.Overlay().sourceOffset == 3; }},
      {"an origin at the lowest int", "<Segment Origin=\"1\">", "<Segment Origin=\"-2147483648\">\n  <BackwardTransform/>",
       "segment origin (-2147483648) out of the composition\nin segment 1"},
      {"a bool that is not 0 or 1", "OverlayActive=\"0\"", "OverlayActive=\"2\"", "attribute parse error"},
      // Values nothing downstream can use take the file's default or the editor's bound; usable
      // ones stay as stored.
      {"a frame rate of 0", "OverlayActive", "Framerate=\"0\" OverlayActive", "",
       [](const CompositionDocument& d) { return d.Framerate() == 30; }},
      {"a frame rate of 7, as stored", "OverlayActive", "Framerate=\"7\" OverlayActive", "",
       [](const CompositionDocument& d) { return d.Framerate() == 7; }},
      {"a pixel aspect of 0/0", "<Dim sx", "<PixelAspectRatio den=\"0\" num=\"0\"/>\n <Dim sx", "", SquarePixels},
      {"a pixel aspect of 10/0", "<Dim sx", "<PixelAspectRatio den=\"0\" num=\"10\"/>\n <Dim sx", "", SquarePixels},
      {"a pixel aspect of the lowest int over -1", "<Dim sx",
       "<PixelAspectRatio den=\"-1\" num=\"-2147483648\"/>\n <Dim sx", "", SquarePixels},
      {"a pixel aspect of 3/7, as stored", "<Dim sx", "<PixelAspectRatio den=\"7\" num=\"3\"/>\n <Dim sx", "",
       [](const CompositionDocument& d) { return d.PixelAspect().num == 3 && d.PixelAspect().den == 7u; }},
      {"an inaccuracy of NaN", "OverlayActive", "ExportInaccuracy=\"nan\" OverlayActive", "", Inaccuracy(0)},
      {"an inaccuracy of infinity", "OverlayActive", "ExportInaccuracy=\"inf\" OverlayActive", "", Inaccuracy(0)},
      {"an inaccuracy past the float range", "OverlayActive", "ExportInaccuracy=\"1e999\" OverlayActive", "",
       Inaccuracy(0)},
      {"an inaccuracy of -1", "OverlayActive", "ExportInaccuracy=\"-1\" OverlayActive", "", Inaccuracy(0)},
      {"an inaccuracy above the editor's bound", "OverlayActive", "ExportInaccuracy=\"25\" OverlayActive", "",
       Inaccuracy(10)},
      {"an inaccuracy of 2.5, as stored", "OverlayActive", "ExportInaccuracy=\"2.5\" OverlayActive", "",
       Inaccuracy(2.5f)},
      {"transforms of NaN and infinity", "<InitialTransform x=\"5\"/>",
       "<InitialTransform x=\"nan\" xx=\"1e999\" y=\"-inf\"/>", "",
       [](const CompositionDocument& d) { return d.Overlay().initialTransform == types::identity<double>(); }},
  };
  for (const LoadRule& rule : rules) {
    SCOPED_TRACE(rule.name);
    test::project_fixture f;
    f.make_files("shots", "f", 3);
    f.make_files("over", "o", 2);
    std::string text = kBase;
    if (*rule.from != '\0') {
      const std::size_t at = text.find(rule.from);
      ASSERT_NE(at, std::string::npos);
      text.replace(at, std::string(rule.from).size(), rule.to);
    }
    test::write_file(f.project(), text);
    EXPECT_EQ(f.open(f.project()), rule.message);
    EXPECT_EQ(f.boxes.shown().size(), static_cast<std::size_t>(rule.boxes));
    if (*rule.message == '\0') {
      EXPECT_TRUE(rule.holds(f.document));
    }
  }
}

}  // namespace

namespace {

// The base project with one place edited, opened: the failure's text with the scratch folder
// written as "{root}", or "" when it opens.
std::string OpenEdited(test::project_fixture& f, const std::string& from, const std::string& to) {
  std::string text = kBase;
  const std::size_t at = text.find(from);
  if (at == std::string::npos) return "not in the base text: " + from;
  text.replace(at, from.size(), to);
  test::write_file(f.project(), text);
  std::string failure = f.open(f.project());
  const std::string root = f.scratch.path().string();
  for (std::size_t found; (found = failure.find(root)) != std::string::npos;) failure.replace(found, root.size(), "{root}");
  return failure;
}

// A PNG that is only its signature and a header: decoding it fails, reading its size does not.
std::string PngHeaderHex(const char* width_height_hex) {
  return std::string("89504e470d0a1a0a0000000d49484452") + width_height_hex + "010300000000000000";
}

// The first frame becomes the mask's own 8 x 6 picture, so that its header can be read.
void WriteReadableFirstFrame(test::project_fixture& f) {
  const std::string base = kBase;
  const std::string mask = "<Mask encoded=\"";
  const std::size_t hex = base.find(mask) + mask.size();
  test::write_file(f.scratch.file("shots/f0.bmp"), xml::decode_hex(base.substr(hex, base.find('"', hex) - hex)));
}

struct Refusal {
  const char* name;
  const char* from;
  const char* to;
  const char* message;
};

// Files that would cost their decoding, or block or never end the frame loader, are refused at
// open, before any of that work, with a message that names the place.
TEST(ProjectFile, HostileFilesAreRefusedBeforeTheWork) {
  const std::string bomb = "<Mask encoded=\"" + PngHeaderHex("0000200000002000") + "\"/><X ";
  const Refusal refusals[] = {
      {"a mask whose header is not the frame size", "<Mask ", bomb.c_str(),
       "incompatible segment mask dimensions (8192, 8192)\nin segment 1"},
      {"a mask that is no PNG", "<Mask encoded=\"89504e47", "<Mask encoded=\"424d",
       "segment mask is not a PNG image\nin segment 1"},
      {"a frame that is a folder", "<Frame path=\"f2.bmp\"/>", "<Frame path=\"sub\"/>",
       "not a regular file - {root}/shots/sub"},
      {"a frame that is a pipe", "<Frame path=\"f2.bmp\"/>", "<Frame path=\"fifo\"/>",
       "not a regular file - {root}/shots/fifo"},
      {"a frame that is a device", "<Frame path=\"f2.bmp\"/>", "<Frame abs=\"1\" path=\"/dev/zero\"/>",
       "not a regular file - /dev/zero"},
      {"a Dim that is not the first frame's size", "<Dim sx=\"8\" sy=\"6\"/>", "<Dim sx=\"16\" sy=\"12\"/>",
       "Dim (16, 12) is not the size (8, 6) of the first frame\n{root}/shots/f0.bmp"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    test::project_fixture f;
    f.make_files("shots", "f", 3);
    f.make_files("over", "o", 2);
    WriteReadableFirstFrame(f);
    std::filesystem::create_directories(f.scratch.file("shots/sub"));
    ASSERT_EQ(::mkfifo(f.scratch.file("shots/fifo").c_str(), 0600), 0);
    EXPECT_EQ(OpenEdited(f, r.from, r.to), r.message);
    EXPECT_EQ(f.document.FrameCount(), 0);
  }
}

// The base project opens with its first frame readable, so the checks above refuse no good file.
TEST(ProjectFile, TheFirstFramesSizeMatchingDimOpens) {
  test::project_fixture f;
  f.make_files("shots", "f", 3);
  f.make_files("over", "o", 2);
  WriteReadableFirstFrame(f);
  EXPECT_EQ(OpenEdited(f, "<Tarnwick ", "<Tarnwick "), "");
  EXPECT_EQ(f.document.SegmentAt(0).Mask().width, 8u);
}

TEST(ProjectFile, AnotherRootElementIsRefusedWithTheFilesName) {
  test::project_fixture f;
  f.make_files("shots", "f", 3);
  f.make_files("over", "o", 2);
  std::string text = kBase;
  text.replace(text.find("<Tarnwick"), 9, "<Tarnwik");
  text.replace(text.find("</Tarnwick>"), 11, "</Tarnwik>");
  test::write_file(f.project(), text);
  EXPECT_EQ(f.open(f.project()),
            "not a project file - " + f.project() + "\n(its root element is \"Tarnwik\", not \"Tarnwick\")");
  EXPECT_EQ(f.document.FrameCount(), 0);
}

}  // namespace
