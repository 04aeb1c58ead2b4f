// The Footage, Transformations and Project payloads in their messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "interchange/footage_payload.h"
#include "interchange/message.h"
#include "interchange/project_payload.h"
#include "interchange/transformations_payload.h"
#include "tests/image/scratch_folder.h"

namespace {

using Affine = types::basic_affine<double>;

// Writes the payload into a new message of the type and gives the message's text.
template <class Payload, class Serialize>
std::string message_text(MessageType type, Payload& payload, Serialize serialize) {
  Message message(type);
  xml::archive ar(message.Root(), false);
  serialize(ar, payload);
  return message.ToText();
}

// Reads the payload from a received message text.
template <class Payload, class Serialize>
void read_message(const std::string& text, Payload& payload, Serialize serialize) {
  Message message;
  message.FromText(text);
  xml::archive ar(message.Root(), true);
  serialize(ar, payload);
}

class PayloadTest : public ::testing::Test {
 protected:
  PayloadTest() : root_(scratch_.path().string() + "/") {
    std::filesystem::create_directories(root_ + "proj");
    for (int i = 0; i < 3; ++i) {
      underlay_.push_back(root_ + "u" + std::to_string(i) + ".bmp");
      std::ofstream(underlay_.back()) << "frame";
    }
    overlay_ = {root_ + "proj/o.png"};
    std::ofstream(overlay_.front()) << "still";
  }

  testing_support::scratch_folder scratch_;
  const std::string root_;
  std::vector<std::string> underlay_;
  std::vector<std::string> overlay_;
};

TEST_F(PayloadTest, FootageMessageBytes) {
  FootagePayload plain(MessageType::Underlay, underlay_, 30, {1, 1}, 0);
  EXPECT_EQ(message_text(MessageType::Underlay, plain, SerializeFootagePayload),
            "<Message abs=\"1\" path=\"" + root_ + "\" type=\"Underlay\">\n"
            " <Frame path=\"u0.bmp\"/>\n <Frame path=\"u1.bmp\"/>\n <Frame path=\"u2.bmp\"/>\n</Message>\n");

  FootagePayload sent(MessageType::Overlay, overlay_, 25, {2, 2}, -4);
  EXPECT_EQ(message_text(MessageType::Overlay, sent, SerializeFootagePayload),
            "<Message Framerate=\"25\" StartFrame=\"-4\" abs=\"1\" path=\"" + root_ + "proj/\" type=\"Overlay\">\n"
            " <Frame path=\"o.png\"/>\n</Message>\n");
  sent.pixel_aspect = {648, 720};
  const std::string text = message_text(MessageType::Overlay, sent, SerializeFootagePayload);
  EXPECT_NE(text.find("\n <PixelAspectRatio den=\"720\" num=\"648\"/>\n"), std::string::npos);

  FootagePayload back;
  read_message(text, back, SerializeFootagePayload);
  EXPECT_EQ(back.files, &back.own_files);
  EXPECT_EQ(back.own_files, overlay_);
  EXPECT_EQ(back.frame_rate, 25u);
  EXPECT_EQ(back.pixel_aspect.num, 648);
  EXPECT_EQ(back.pixel_aspect.den, 720u);
  EXPECT_EQ(back.start_frame, -4);
}

TEST_F(PayloadTest, FootagePayloadsThatCannotBeRead) {
  const std::string folder = "<Message type=\"Underlay\" abs=\"1\" path=\"" + root_ + "\"";
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {folder + "><Frame path=\"u9.bmp\"/></Message>",
       "path does not exist - " + root_ + "u9.bmp\n(base path is " + root_ + ", relative path is u9.bmp)"},
      {"<Message type=\"Underlay\" path=\"proj/\"><Frame path=\"o.png\"/></Message>", "absolute path expected"},
      {folder + "><PixelAspectRatio num=\"4\"/></Message>", "attribute not found"},
      {folder + "><PixelAspectRatio num=\"4\" den=\"x\"/></Message>", "attribute parse error"},
      {folder + "><PixelAspectRatio num=\"1\" den=\"1\"/><PixelAspectRatio num=\"1\" den=\"1\"/></Message>",
       "Node is ambiguous (tag = PixelAspectRatio)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    FootagePayload payload;
    try {
      read_message(c.text, payload, SerializeFootagePayload);
      ADD_FAILURE() << "nothing raised";
    } catch (const std::exception& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(TransformationsPayloadTest, OneElementPerFrameAndDefaultsLeftOut) {
  std::vector<Affine> motion(100);
  motion[1] = {2.5, -1, 1.0000001, 0, 0, 1};
  TransformationsPayload sent(0, motion, {}, 0, TaskType::MotionTracking, ExportModel::Auto);
  const std::string text = message_text(MessageType::Transformations, sent, SerializeTransformations);
  const std::string start =
      "<Message type=\"Transformations\">\n <Transform/>\n <Transform x=\"2.5\" xx=\"1\" y=\"-1\"/>\n";
  EXPECT_EQ(text.substr(0, start.size()), start);
  std::size_t elements = 0, bare = 0;
  for (std::size_t at = 0; (at = text.find("<Transform", at)) != std::string::npos; ++at) {
    ++elements;
    bare += text.compare(at, 13, "<Transform/>\n") == 0;
  }
  EXPECT_EQ(elements, 100u);
  EXPECT_EQ(bare, 99u);

  TransformationsPayload back;
  read_message(text, back, SerializeTransformations);
  ASSERT_EQ(back.transforms, &back.own_transforms);
  EXPECT_EQ(back.own_transforms.size(), 100u);
  EXPECT_EQ(back.own_transforms[1], (Affine{2.5, -1, 1, 0, 0, 1}));
}

TEST(TransformationsPayloadTest, EveryFieldRoundTrips) {
  const std::vector<Affine> motion{{1, 2, 1, 0, 0, 1}};
  TransformationsPayload sent(12, motion, {0, 0, 0.5, 0, 0, 0.5}, 0.25f, TaskType::MotionCompensation,
                              ExportModel::CornerPin);
  const std::string text = message_text(MessageType::Transformations, sent, SerializeTransformations);
  EXPECT_EQ(text,
            "<Message ExportInaccuracy=\"0.25\" ExportModel=\"CornerPin\" Task=\"Compensation\" first=\"12\" "
            "type=\"Transformations\">\n <InitialTransform xx=\"0.5\" yy=\"0.5\"/>\n <Transform x=\"1\" y=\"2\"/>\n"
            "</Message>\n");
  TransformationsPayload back;
  read_message(text, back, SerializeTransformations);
  EXPECT_EQ(back.first, 12);
  EXPECT_EQ(*back.transforms, motion);
  EXPECT_EQ(back.initial_transform, sent.initial_transform);
  EXPECT_EQ(back.export_inaccuracy, 0.25f);
  EXPECT_EQ(back.task, TaskType::MotionCompensation);
  EXPECT_EQ(back.export_model, ExportModel::CornerPin);
}

TEST_F(PayloadTest, ProjectMessageRoundTripsEveryField) {
  const std::vector<Affine> motion{{}, {3, 0, 1, 0, 0, 1}};
  std::vector<std::string> live{underlay_[1], underlay_[2]};
  ProjectPayload sent("shot", {720, 576}, 25, {768, 720}, underlay_, live, 1, {0, 1}, 1, motion, {},
                      0.5f, TaskType::MotionCompensation, ExportModel::Rigid);
  const std::string text = message_text(MessageType::Project, sent, SerializeProjectPayload);
  EXPECT_NE(text.find(" Name=\"shot\""), std::string::npos);
  EXPECT_NE(text.find(" <Overlay SourceOffset=\"1\" abs=\"1\" path=\"" + root_ + "\">\n"
                      "  <Frame path=\"u1.bmp\"/>\n  <Frame path=\"u2.bmp\"/>\n  <Trimming last=\"1\"/>\n"),
            std::string::npos);

  ProjectPayload back;
  read_message(text, back, SerializeProjectPayload);
  EXPECT_EQ(back.name, "shot");
  EXPECT_EQ(back.frame_size, (FrameSize{720, 576}));
  EXPECT_EQ(back.frame_rate, 25u);
  EXPECT_EQ(back.pixel_aspect.num, 768);
  EXPECT_EQ(back.pixel_aspect.den, 720u);
  EXPECT_EQ(back.underlay_files, &back.own_underlay_files);
  EXPECT_EQ(back.own_underlay_files, underlay_);
  EXPECT_EQ(back.overlay.files, &back.overlay.own_files);
  EXPECT_EQ(back.overlay.own_files, live);
  EXPECT_EQ(back.overlay.source_offset, 1);
  EXPECT_EQ(back.overlay.trimming, (Span{0, 1}));
  EXPECT_EQ(back.transformations.first, 1);
  EXPECT_EQ(*back.transformations.transforms, motion);
  EXPECT_EQ(back.transformations.task, TaskType::MotionCompensation);
  EXPECT_EQ(back.transformations.export_model, ExportModel::Rigid);
}

TEST_F(PayloadTest, ProjectWithoutOverlayFramesOrNameReadsBack) {
  const std::vector<std::string> none;
  const std::vector<Affine> motion;
  ProjectPayload sent("", {64, 48}, 30, {1, 1}, underlay_, none, 0, {}, 0, motion, {}, 0,
                      TaskType::MotionTracking, ExportModel::Auto);
  const std::string text = message_text(MessageType::Project, sent, SerializeProjectPayload);
  EXPECT_EQ(text.find("Name="), std::string::npos);
  EXPECT_NE(text.find("\n <Overlay/>\n"), std::string::npos);

  ProjectPayload back;
  read_message(text, back, SerializeProjectPayload);
  EXPECT_EQ(back.name, "");
  EXPECT_EQ(back.own_underlay_files, underlay_);
  EXPECT_TRUE(back.overlay.own_files.empty());
  EXPECT_EQ(back.overlay.trimming, Span{});
}

TEST(ProjectPayloadTest, ASizeThatFitsNoDimensionReadsAsZero) {
  ProjectPayload payload;
  read_message("<Message type=\"Project\"><Dim sx=\"4294967295\" sy=\"480\"/></Message>", payload,
               SerializeProjectPayload);
  EXPECT_EQ(payload.frame_size, (FrameSize{0, 480}));
}

TEST_F(PayloadTest, AStillOverlayIsTrimmedToTheCompositionByDefault) {
  std::vector<std::string> composition(250, underlay_[0]);
  const std::vector<Affine> motion;
  ProjectPayload sent("still", {64, 48}, 30, {1, 1}, composition, overlay_, 0, {0, 250}, 0, motion, {}, 0,
                      TaskType::MotionTracking, ExportModel::Auto);
  const std::string text = message_text(MessageType::Project, sent, SerializeProjectPayload);
  EXPECT_EQ(text.find("Trimming"), std::string::npos);
  ProjectPayload back;
  read_message(text, back, SerializeProjectPayload);
  EXPECT_EQ(back.overlay.FrameCount(), 250u);
  EXPECT_EQ(back.overlay.trimming, (Span{0, 250}));
}

TEST_F(PayloadTest, AProjectFileReadsAsAProjectPayload) {
  const std::string project = root_ + "proj/Shot 12.twp";
  std::ofstream(project) << "<Tarnwick CurrentTime=\"0\" Framerate=\"24\" first=\"2\">\n"
                            " <WorkArea last=\"3\"/>\n <Dim sx=\"64\" sy=\"48\"/>\n"
                            " <Underlay path=\"../\">\n  <Frame path=\"u0.bmp\"/>\n  <Frame path=\"u1.bmp\"/>\n </Underlay>\n"
                            " <Overlay Match=\"1\">\n  <Frame path=\"o.png\"/>\n </Overlay>\n"
                            " <Segment Origin=\"0\"/>\n <Transform x=\"1\"/>\n</Tarnwick>\n";
  xml::weave doc;
  doc.read(project);
  ProjectPayload payload;
  payload.base_path = project;
  xml::archive ar(doc.root(), true);
  SerializeProjectPayload(ar, payload);
  EXPECT_EQ(payload.name, "Shot 12");
  EXPECT_EQ(payload.own_underlay_files, (std::vector<std::string>{underlay_[0], underlay_[1]}));
  EXPECT_EQ(payload.overlay.own_files, overlay_);
  EXPECT_EQ(payload.overlay.trimming, (Span{0, 2}));
  EXPECT_EQ(payload.frame_rate, 24u);
  EXPECT_EQ(payload.frame_size, (FrameSize{64, 48}));
  EXPECT_EQ(payload.transformations.first, 2);
  EXPECT_EQ(*payload.transformations.transforms, (std::vector<Affine>{{1, 0, 1, 0, 0, 1}}));
}

}  // namespace
