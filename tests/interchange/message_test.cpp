#include "interchange/message.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "interchange/message_exchange.h"
#include "tests/platform/win32/pipe_test_folder.h"
#include "xml/exceptions.h"

namespace {

const std::string kName = "\\\\.\\pipe\\TWTest";

std::string unexpected_text(const std::string& reply_text) {
  Message reply;
  if (!reply_text.empty()) reply.FromText(reply_text);
  try {
    reply.ThrowUnexpected();
  } catch (const TW::BadMessage& e) {
    return e.what();
  }
  return "(nothing raised)";
}

TEST(MessageTest, TextFormOfEveryType) {
  const struct {
    MessageType type;
    const char* text;
  } cases[] = {
      {MessageType::Empty, "<Message type=\"Empty\"/>\n"},
      {MessageType::Error, "<Message type=\"Error\"/>\n"},
      {MessageType::Underlay, "<Message type=\"Underlay\"/>\n"},
      {MessageType::Overlay, "<Message type=\"Overlay\"/>\n"},
      {MessageType::Transformations, "<Message type=\"Transformations\"/>\n"},
      {MessageType::Project, "<Message type=\"Project\"/>\n"},
      {MessageType::PossibleActions, "<Message type=\"PossibleActions\"/>\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Message message(c.type);
    EXPECT_EQ(message.ToText(), c.text);
    Message back;
    back.FromText(c.text);
    EXPECT_EQ(back.type(), c.type);
    EXPECT_FALSE(back.is_empty());
  }
  Message empty;
  EXPECT_EQ(empty.ToText(), "");
  EXPECT_TRUE(empty.is_empty());
}

TEST(MessageTest, TypeWordIsReadAsOneExactWord) {
  const struct {
    const char* text;
    MessageType type;
  } accepted[] = {
      {"<Message type=\" Overlay\"/>", MessageType::Overlay},
      {"<Message type=\"Project more words\"/>", MessageType::Project},
      {"<Reply type=\"Error\"/>", MessageType::Error},
  };
  for (const auto& c : accepted) {
    SCOPED_TRACE(c.text);
    Message message;
    message.FromText(c.text);
    EXPECT_EQ(message.type(), c.type);
  }
  for (const char* text : {"<Message type=\"overlay\"/>", "<Message type=\"\"/>", "<Message type=\"Overlays\"/>"}) {
    SCOPED_TRACE(text);
    Message message(MessageType::Project);
    EXPECT_THROW(message.FromText(text), xml::attribute_parse_error);
    EXPECT_TRUE(message.is_empty());
  }
  Message message;
  EXPECT_THROW(message.FromText("<Message/>"), xml::attribute_not_found);
  EXPECT_THROW(message.FromText("<Message type=\"Error\">"), xml::stream_parse_error);
}

TEST(MessageTest, UnexpectedRepliesCarryTheOtherSidesText) {
  EXPECT_EQ(unexpected_text("<Message type=\"Error\" what=\"there is no active layer\"/>"),
            "there is no active layer");
  EXPECT_EQ(unexpected_text("<Message type=\"Error\"/>"), "");
  EXPECT_EQ(unexpected_text("<Message type=\"Empty\"/>"), "BadMessage");
  EXPECT_EQ(unexpected_text("<Message type=\"Overlay\"/>"), "BadMessage");
  EXPECT_EQ(unexpected_text(""), "BadMessage");
}

TEST(MessageTest, ErrorPayloadIsWrittenOnlyWhenThereIsAText) {
  for (const std::string what : {"", "unknown message"}) {
    Message message(MessageType::Error);
    std::string text = what;
    xml::archive ar(message.Root(), false);
    SerializeError(ar, text);
    EXPECT_EQ(message.ToText(), what.empty() ? "<Message type=\"Error\"/>\n"
                                             : "<Message type=\"Error\" what=\"unknown message\"/>\n");
  }
}

PossibleActions loaded_flags(const std::string& text) {
  Message message;
  message.FromText(text);
  PossibleActions flags;
  flags.Underlay = true;  // loading must overwrite every flag
  xml::archive ar(message.Root(), true);
  SerializePossibleActions(ar, flags);
  return flags;
}

TEST(MessageTest, PossibleActionsRoundTrip) {
  PossibleActions flags;
  flags.Overlay = flags.StillOverlay = true;
  Message message(MessageType::PossibleActions);
  xml::archive ar(message.Root(), false);
  SerializePossibleActions(ar, flags);
  const std::string text = message.ToText();
  // Attributes stand in ascending byte order of their names: capitals first.
  EXPECT_EQ(text, "<Message Overlay=\"1\" StillOverlay=\"1\" type=\"PossibleActions\"/>\n");

  const PossibleActions back = loaded_flags(text);
  EXPECT_FALSE(back.Underlay);
  EXPECT_TRUE(back.Overlay);
  EXPECT_TRUE(back.StillOverlay);
  EXPECT_FALSE(back.Transformations);
  EXPECT_FALSE(back.Project);

  const PossibleActions unreadable =
      loaded_flags("<Message type=\"PossibleActions\" Underlay=\"2\" Project=\"yes\" Transformations=\"1\"/>");
  EXPECT_FALSE(unreadable.Underlay);
  EXPECT_FALSE(unreadable.Project);
  EXPECT_TRUE(unreadable.Transformations);
}

using MessageExchangeTest = PipeTestFolder;

TEST_F(MessageExchangeTest, NobodyServingGivesNoActionsAndNoError) {
  PossibleActions flags;
  flags.Project = flags.Overlay = true;
  RequestPossibleActions(flags, kName);
  EXPECT_FALSE(flags.Project);
  EXPECT_FALSE(flags.Overlay);
}

// Serves one request with `reply_text` (the empty text: the empty message).
std::thread serve_one(PipeServer& server, std::string reply_text, std::string* request_text = nullptr) {
  return std::thread([&server, reply_text, request_text] {
    Message message;
    ASSERT_TRUE(ReceiveRequest(server, message));
    if (request_text != nullptr) *request_text = message.ToText();
    Message reply;
    if (!reply_text.empty()) reply.FromText(reply_text);
    SendReply(server, reply);
  });
}

TEST_F(MessageExchangeTest, PossibleActionsAcrossThePipe) {
  PipeServer server(kName);
  std::string request;
  std::thread serving =
      serve_one(server, "<Message type=\"PossibleActions\" Transformations=\"1\"/>", &request);
  PossibleActions flags;
  RequestPossibleActions(flags, kName);
  serving.join();
  EXPECT_EQ(request, "<Message type=\"PossibleActions\"/>\n");
  EXPECT_TRUE(flags.Transformations);
  EXPECT_FALSE(flags.Underlay);

  serving = serve_one(server, "<Message type=\"Empty\"/>");
  try {
    RequestPossibleActions(flags, kName);
    ADD_FAILURE() << "a reply of the wrong type was taken";
  } catch (const TW::BadMessage& e) {
    EXPECT_STREQ(e.what(), "BadMessage");
  }
  serving.join();
}

TEST_F(MessageExchangeTest, EmptyReplyComesBackAsTheEmptyMessage) {
  PipeServer server(kName);
  std::thread serving = serve_one(server, "");
  Message message(MessageType::Transformations);
  PipeClient client(kName);
  SendRequest(client, message);
  serving.join();
  EXPECT_TRUE(message.is_empty());
  EXPECT_EQ(message.type(), MessageType::Empty);
}

TEST_F(MessageExchangeTest, WakeUpIsNoRequest) {
  PipeServer server(kName);
  Message message(MessageType::Project);
  bool received = true;
  std::thread serving([&] { received = ReceiveRequest(server, message); });
  server.WakeUp();
  serving.join();
  EXPECT_FALSE(received);
  EXPECT_EQ(message.type(), MessageType::Project);
}

TEST_F(MessageExchangeTest, AnUnreadableRequestIsRaisedWithItsClientWaitingForTheReply) {
  PipeServer server(kName);
  std::string reply;
  std::thread client([&] { PipeClient(kName).Transact("not a document", reply); });
  Message message;
  EXPECT_THROW(ReceiveRequest(server, message), UnreadableRequest);
  MakeErrorMessage(message, "unknown message");
  SendReply(server, message);
  client.join();
  EXPECT_EQ(reply, "<Message type=\"Error\" what=\"unknown message\"/>\n");

  std::thread serving = serve_one(server, "<Message type=\"PossibleActions\" Project=\"1\"/>");
  PossibleActions flags;
  RequestPossibleActions(flags, kName);
  serving.join();
  EXPECT_TRUE(flags.Project);
}

}  // namespace
