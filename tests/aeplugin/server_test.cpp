// The plug-in's pipe server on the real socket: its answers over the host's states, hostile
// requests, peers of another user, and the tasks it queues for the idle hook.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "interchange/footage_payload.h"
#include "interchange/message_exchange.h"
#include "interchange/pipe_names.h"
#include "tests/aeplugin/plugin_fixture.h"
#include "tests/interchange/hostile_peers.h"
#include "tests/interchange/pipe_peer.h"
#include "tests/platform/win32/pipe_timeout.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The request's reply as text; throws when the server drops the connection.
std::string Ask(const std::string& request) {
  std::string reply;
  PipeClient(kPluginPipe).Transact(request, reply);
  return reply;
}

std::string Request(MessageType type, const std::string& payload = "") {
  std::ostringstream text;
  text << "<Message type=\"" << type << "\"" << (payload.empty() ? "/>" : ">" + payload + "</Message>");
  return text.str();
}

struct Reply {
  MessageType type = MessageType::Empty;
  std::string error;
  std::vector<std::string> files;
  PossibleActions flags;
};

Reply Parse(const std::string& text) {
  Reply reply;
  if (text.empty()) return reply;
  Message message;
  message.FromText(text);
  reply.type = message.type();
  xml::archive ar(message.Root(), true);
  if (reply.type == MessageType::Error) SerializeError(ar, reply.error);
  if (reply.type == MessageType::PossibleActions) SerializePossibleActions(ar, reply.flags);
  if (reply.type == MessageType::Underlay || reply.type == MessageType::Overlay) {
    FootagePayload payload(reply.type);
    SerializeFootagePayload(ar, payload);
    reply.files = *payload.files;
  }
  return reply;
}

// Public, for the table's steps.
class ServerFixture : public PluginFixture {
 public:
  using PluginFixture::host;
  using PluginFixture::root_;

  void SetUp() override {
    PluginFixture::SetUp();
    LoadOk();
    root = host->NewProject();
  }
  aehost::sim::Item* Footage(int files) {
    std::vector<std::string> paths;
    for (int i = 1; i <= files; ++i) paths.push_back(File("shot_000" + std::to_string(i) + ".bmp"));
    return host->AddFootage(root, "footage", paths, 25 * 65536.0);
  }
  aehost::sim::Layer* Layer(std::int32_t type) {
    aehost::sim::Item* comp = host->AddComp(root, "comp", 64, 48, {25, 1}, {100, 25});
    return host->AddLayer(comp, Footage(2), type);
  }
  std::string ProjectWithFrames() {
    const std::string frame = File("frames/f1.bmp");
    return Request(MessageType::Project, "<Dim sx=\"64\" sy=\"48\"/><Underlay abs=\"1\" path=\"" + root_ +
                                             "/frames/\"><Frame path=\"f1.bmp\"/></Underlay>");
  }

  aehost::sim::Item* root = nullptr;
};

const char kNothingToApply[] = "The layer's time span holds no frame of the transformations: nothing was applied.";
const char kNoTrackedMotion[] = "The project holds no tracked motion: its footage was imported without keyframes.";

struct ServerCase {
  const char* name;
  std::function<void(ServerFixture&)> arrange;
  std::function<std::string(ServerFixture&)> request;
  MessageType reply;
  const char* error;     // the Error's text
  std::size_t files;     // of a footage reply
  const char* queued;    // what the queued task reports when the next idle call runs it, or null
};

class ServerTable : public ServerFixture, public ::testing::WithParamInterface<ServerCase> {};


auto ask(MessageType type) {
  return [type](ServerFixture&) { return Request(type); };
}
auto active_footage(int files) {
  return [files](ServerFixture& f) { f.host->SetActiveItem(f.Footage(files)); };
}
auto active_layer(std::int32_t type) {
  return [type](ServerFixture& f) { f.host->SetActiveLayer(f.Layer(type)); };
}
void nothing(ServerFixture&) {}

const ServerCase kCases[] = {
    {"UnderlayOfTwoFiles", active_footage(2), ask(MessageType::Underlay), MessageType::Underlay, "", 2, nullptr},
    {"UnderlayOfOneFile", active_footage(1), ask(MessageType::Underlay), MessageType::Error,
     "active footage contains less than 2 frames", 0, nullptr},
    {"OverlayOfOneFile", active_footage(1), ask(MessageType::Overlay), MessageType::Overlay, "", 1, nullptr},
    {"OverlayOfNoFile", active_footage(0), ask(MessageType::Overlay), MessageType::Overlay, "", 0, nullptr},
    {"UnderlayOfAComposition",
     [](ServerFixture& f) { f.host->SetActiveItem(f.host->AddComp(f.root, "comp", 8, 8, {25, 1}, {10, 25})); },
     ask(MessageType::Underlay), MessageType::Error, "active item is not a footage", 0, nullptr},
    {"OverlayOfNothing", nothing, ask(MessageType::Overlay), MessageType::Error, "there is no active item", 0, nullptr},
    {"TransformationsForAnAVLayer", active_layer(aehost::kLayerAV),
     [](ServerFixture&) { return Request(MessageType::Transformations, "<Transform x=\"1\"/>"); }, MessageType::Empty,
     "", 0, nullptr},
    {"TransformationsForALight", active_layer(aehost::kLayerLight), ask(MessageType::Transformations),
     MessageType::Error, "there is no active layer", 0, nullptr},
    {"ProjectWhileOneIsOpen", nothing, [](ServerFixture& f) { return f.ProjectWithFrames(); }, MessageType::Empty, "",
     0, kNoTrackedMotion},
    {"ProjectWithoutOpenProject", [](ServerFixture& f) { f.host->CloseProjects(); }, ask(MessageType::Project),
     MessageType::Error, "there is no open project", 0, nullptr},
    {"PossibleActionsOfNothing", nothing, ask(MessageType::PossibleActions), MessageType::PossibleActions, "", 0,
     nullptr},
    {"AnErrorRequest", nothing, ask(MessageType::Error), MessageType::Error, "unknown message", 0, nullptr},
    {"AnEmptyRequestWithADocument", nothing, ask(MessageType::Empty), MessageType::Error, "unknown message", 0,
     nullptr},
};

TEST_P(ServerTable, AnswersFromTheHostsState) {
  const ServerCase& c = GetParam();
  c.arrange(*this);
  const Reply reply = Parse(Ask(c.request(*this)));
  EXPECT_EQ(reply.type, c.reply);
  EXPECT_EQ(reply.error, c.error);
  EXPECT_EQ(reply.files.size(), c.files);
  EXPECT_EQ(reply.flags.Overlay || reply.flags.Underlay || reply.flags.Transformations, false);
  EXPECT_TRUE(host->reports.empty());
  EXPECT_EQ(host->Idle(), aehost::kNoError);
  if (c.queued == nullptr) {
    EXPECT_THAT(ReportTexts(), IsEmpty());
  } else {
    EXPECT_THAT(ReportTexts(), ElementsAre(c.queued));
  }
}

INSTANTIATE_TEST_SUITE_P(Requests, ServerTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

using Server = ServerFixture;

TEST_F(Server, PossibleActionsAreThePluginsOwnFlags) {
  host->SetActiveItem(Footage(1));
  host->SetActiveLayer(Layer(aehost::kLayerAV));
  const Reply reply = Parse(Ask(Request(MessageType::PossibleActions)));
  EXPECT_FALSE(reply.flags.Underlay);
  EXPECT_TRUE(reply.flags.Overlay);
  EXPECT_TRUE(reply.flags.StillOverlay);
  EXPECT_TRUE(reply.flags.Transformations);
  EXPECT_TRUE(reply.flags.Project);
}

TEST_F(Server, ThePipeThreadOnlyAsks) {
  host->SetActiveItem(Footage(2));
  host->SetActiveLayer(Layer(aehost::kLayerAV));
  for (MessageType type : {MessageType::Underlay, MessageType::Overlay, MessageType::PossibleActions})
    Ask(Request(type));
  Ask(Request(MessageType::Transformations));
  Ask(ProjectWithFrames());
  const std::set<std::string> queries{"AcquireSuite", "GetActiveItem", "GetItemType", "GetActiveLayer",
                                      "GetLayerObjectType", "GetLayerSourceItem", "GetMainFootageFromItem",
                                      "GetFootageNumFiles", "GetFootagePath", "GetFootageInterpretation",
                                      "GetNumProjects"};
  for (const std::string& call : host->calls_off_main) EXPECT_EQ(queries.count(call), 1u) << call;
  EXPECT_TRUE(host->undo_history.empty());
}

struct HostileCase {
  const char* name;
  std::string bytes;  // the whole frame, length first
  const char* error;  // the Error answered, or null when the request is dropped
};

std::string Frame(const std::string& text) {
  const auto size = static_cast<std::uint32_t>(text.size());
  return std::string(reinterpret_cast<const char*>(&size), 4) + text;
}

// Sends raw bytes; the reply's text, or "(dropped)".
std::string SendRaw(const std::string& bytes) {
  win32::PipeConnection connection;
  if (!win32::connect_pipe(kPluginPipe, connection)) return "(not connected)";
  if (!connection.write_all(bytes.data(), bytes.size())) return "(dropped)";
  std::string reply;
  try {
    read_pipe_message(connection, reply);
  } catch (const std::exception&) {
    return "(dropped)";
  }
  return reply;
}

TEST_F(Server, HostileRequestsChangeNothingAndTheNextClientIsServed) {
  std::string nested;
  for (int i = 0; i < 2000; ++i) nested += "<a>";
  const HostileCase cases[] = {
      {"garbage", Frame("\x01\x02 not a message at all"), nullptr},
      {"length past the cap", std::string("\xf0\xff\xff\xff", 4) + "<Message", nullptr},
      {"cut short", std::string("\x40\0\0\0", 4) + "<Message type=", nullptr},
      {"deep nesting", Frame("<Message type=\"Project\">" + nested), nullptr},
      {"unknown type", Frame("<Message type=\"Bogus\"/>"), nullptr},
      {"no type", Frame("<Message/>"), nullptr},
      {"a ratio past the int range",
       Frame(Request(MessageType::Project, "<PixelAspectRatio num=\"99999999999\" den=\"1\"/>")),
       "exception occured"},
      {"frames that do not exist",
       Frame(Request(MessageType::Project, "<Underlay abs=\"1\" path=\"/nowhere/\"><Frame path=\"f.bmp\"/></Underlay>")),
       "exception occured"},
      {"a duplicated element", Frame(Request(MessageType::Project, "<Dim sx=\"1\" sy=\"1\"/><Dim sx=\"2\" sy=\"2\"/>")),
       "exception occured"},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reload();
    root = host->NewProject();
    host->SetActiveLayer(Layer(aehost::kLayerAV));
    const std::size_t items = host->items().size();
    // The server's first answer waits for its thread's start; then the request cut short needs
    // to wait only a short time-out.
    ASSERT_EQ(Parse(Ask(Request(MessageType::PossibleActions))).type, MessageType::PossibleActions);
    std::optional<ScopedPipeTimeout> short_wait(std::in_place, 250);
    const std::string reply = SendRaw(c.bytes);
    short_wait.reset();
    if (c.error == nullptr) {
      EXPECT_TRUE(reply == "(dropped)" || Parse(reply).type == MessageType::Error) << reply;
    } else {
      EXPECT_EQ(Parse(reply).error, c.error);
    }
    EXPECT_EQ(Parse(Ask(Request(MessageType::PossibleActions))).type, MessageType::PossibleActions);
    EXPECT_EQ(host->Idle(), aehost::kNoError) << "nothing was queued";
    EXPECT_THAT(ReportTexts(), IsEmpty());
    EXPECT_EQ(host->items().size(), items);
    EXPECT_TRUE(host->undo_history.empty());
    for (const auto& box : host->boxes) {
      EXPECT_NE(box.thread, host->main_thread());
      EXPECT_EQ(box.style, aehost::kBoxIconExclamation);
    }
  }
}

class HostileClientTest : public ServerFixture, public ::testing::WithParamInterface<test::HostileClient> {};

// An application that crashes or misbehaves loses its own exchange only: the next client is
// answered at once, and the host shows no box.
TEST_P(HostileClientTest, TheNextClientIsAnsweredAtOnceAndNoBoxIsShown) {
  PossibleActions flags;
  test::expect_next_client_answered_at_once(GetParam(), kPluginPipe, flags);
  EXPECT_TRUE(flags.Project);
  EXPECT_TRUE(host->boxes.empty()) << host->boxes.front().text;
}

INSTANTIATE_TEST_SUITE_P(Peers, HostileClientTest, ::testing::ValuesIn(test::kHostileClients),
                         test::hostile_client_name);

// Clients that announce much and send nothing cost the host next to nothing.
TEST_F(Server, ClientsThatAnnounceMuchAndSendNothingCostLittleMemory) {
  EXPECT_EQ(Parse(Ask(Request(MessageType::PossibleActions))).type, MessageType::PossibleActions);
  const ScopedPipeTimeout short_wait(100);
  test::expect_announcing_clients_cost_little(kPluginPipe);
  EXPECT_TRUE(host->boxes.empty());
}

TEST_F(Server, APeerOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "dropping to another user needs root";
  host->SetActiveLayer(Layer(aehost::kLayerAV));
  const std::string request = Request(MessageType::Transformations, "<Transform x=\"1\"/>");
  const std::string command = std::string("/usr/bin/python3 ") + TW_OTHER_USER_PEER + " 65534 TWPlugin '" + request + "'";
  std::string output;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  char buffer[256];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) output += buffer;
  EXPECT_EQ(output, "refused\n");
  EXPECT_EQ(host->Idle(), aehost::kNoError) << "nothing was queued";
  EXPECT_EQ(Parse(Ask(Request(MessageType::PossibleActions))).type, MessageType::PossibleActions);
}

TEST_F(Server, QueuedTasksRunInArrivalOrderOnePerIdleCall) {
  aehost::sim::Layer* layer = Layer(aehost::kLayerAV);
  host->SetActiveLayer(layer);
  EXPECT_EQ(Ask(Request(MessageType::Transformations, "<Transform x=\"1\"/>")), "");
  EXPECT_EQ(Ask(ProjectWithFrames()), "");
  EXPECT_EQ(Ask(Request(MessageType::Transformations)), "");
  EXPECT_EQ(host->Idle(), aehost::kNoError);
  EXPECT_EQ(layer->streams[1].keys.size(), 1u);
  EXPECT_THAT(ReportTexts(), IsEmpty());
  EXPECT_EQ(host->Idle(), aehost::kNoError);
  ASSERT_EQ(host->undo_history.size(), 2u);
  EXPECT_EQ(host->undo_history[1].name, "Import of Tarnwick Project 'Tarnwick Comp'");
  EXPECT_THAT(ReportTexts(), ElementsAre(kNoTrackedMotion));
  host->reports.clear();
  EXPECT_EQ(host->Idle(), aehost::kNoError);
  EXPECT_THAT(ReportTexts(), ElementsAre(kNothingToApply)) << "an empty record";
  host->reports.clear();
  EXPECT_EQ(host->Idle(), aehost::kNoError) << "a failed task is not retried";
  EXPECT_THAT(ReportTexts(), IsEmpty());
}

// The host calls the idle hook from the apply's own message pump; a task started there would
// nest its undo group inside the running apply's and write between its steps.
TEST_F(Server, TheIdleHookInsideAnApplysPumpStartsNoTask) {
  aehost::sim::Layer* layer = Layer(aehost::kLayerAV);
  host->SetActiveLayer(layer);
  const std::string two_keys = Request(MessageType::Transformations, "<Transform x=\"1\"/><Transform x=\"5\"/>");
  EXPECT_EQ(Ask(two_keys), "");
  EXPECT_EQ(Ask(two_keys), "");
  std::vector<aehost::Err> inner;
  host->during_pump = [&] { inner.push_back(host->Idle()); };
  EXPECT_EQ(host->Idle(), aehost::kNoError);
  EXPECT_THAT(inner, ElementsAre(aehost::kNoError));
  ASSERT_EQ(host->undo_history.size(), 1u) << "the second task waits";
  EXPECT_EQ(host->Idle(), aehost::kNoError);
  ASSERT_EQ(host->undo_history.size(), 2u);
  for (const auto& entry : host->undo_history) EXPECT_EQ(entry.parent, -1);
  EXPECT_EQ(layer->streams[1].keys.size(), 4u);
  EXPECT_THAT(ReportTexts(), IsEmpty());
}

TEST_F(Server, AProjectTaskDoesNothingOnceTheProjectIsClosed) {
  EXPECT_EQ(Ask(ProjectWithFrames()), "");
  host->CloseProjects();
  EXPECT_EQ(host->Idle(), aehost::kNoError);
  EXPECT_THAT(ReportTexts(), IsEmpty());
}

TEST_F(Server, ATaskWhoseSuiteIsMissingEndsWithoutAMessage) {
  EXPECT_EQ(Ask(ProjectWithFrames()), "");
  host->RemoveSuite("AEGP Proj Suite", 2);
  EXPECT_EQ(host->Idle(), aehost::kGenericError);
  EXPECT_THAT(ReportTexts(), IsEmpty());
  EXPECT_EQ(host->Idle(), aehost::kNoError) << "and it is gone";
}

TEST_F(Server, TasksLeftAtUnloadAreDestroyedUnrun) {
  host->SetActiveLayer(Layer(aehost::kLayerAV));
  EXPECT_EQ(Ask(Request(MessageType::Transformations)), "");
  host->Unload(0);
  EXPECT_THAT(ReportTexts(), IsEmpty());
  EXPECT_THROW(Ask(Request(MessageType::PossibleActions)), std::exception) << "the server went with the library";
}

TEST_F(Server, ASecondCopyOfThePluginServesNothingAndNeverTakesOver) {
  const std::string copy = root_ + "/Second.aex";
  std::filesystem::copy_file(TW_PLUGIN_PATH, copy);
  ASSERT_EQ(host->Load(copy), aehost::kNoError);
  host->SetActiveLayer(Layer(aehost::kLayerAV));
  EXPECT_EQ(Ask(Request(MessageType::Transformations)), "");
  EXPECT_EQ(host->Idle(1), aehost::kNoError) << "the copy has no queue of its own filled";
  EXPECT_EQ(host->Idle(0), aehost::kNoError);
  EXPECT_THAT(ReportTexts(), ElementsAre(kNothingToApply));

  host->Unload(0);
  EXPECT_FALSE(PipeClient(kPluginPipe).ServerExists());
}

}  // namespace
