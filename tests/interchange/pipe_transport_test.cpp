#include "interchange/pipe_transport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "core/exception.h"
#include "tests/platform/win32/pipe_test_folder.h"
#include "tests/platform/win32/pipe_timeout.h"

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kName = "\\\\.\\pipe\\TWTest";

using PipeTransportTest = PipeTestFolder;

std::string what_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const xtd::exception& e) {
    return e.what();
  }
  return "(nothing raised)";
}

// The server's side of the raw socket, to see the bytes a client puts on the pipe.
std::vector<unsigned char> raw_request(win32::PipeListener& listener, std::size_t count,
                                       const std::vector<unsigned char>& reply) {
  win32::PipeConnection connection;
  bool same_process = false;
  EXPECT_TRUE(listener.accept(connection, same_process));
  std::vector<unsigned char> bytes(count);
  EXPECT_TRUE(connection.read_exact(bytes.data(), count));
  EXPECT_TRUE(connection.write_all(reply.data(), reply.size()));
  return bytes;
}

TEST_F(PipeTransportTest, FramesAreALittleEndianLengthThenTheBytes) {
  win32::PipeListener listener;
  ASSERT_TRUE(listener.open(kName));
  std::string reply;
  std::thread client([&] { PipeClient(kName).Transact("abc", reply); });
  const auto request = raw_request(listener, 7, {2, 0, 0, 0, 'o', 'k'});
  client.join();
  EXPECT_EQ(request, (std::vector<unsigned char>{3, 0, 0, 0, 'a', 'b', 'c'}));
  EXPECT_EQ(reply, "ok");

  std::thread empty_client([&] { PipeClient(kName).Transact("", reply); });
  EXPECT_EQ(raw_request(listener, 4, {0, 0, 0, 0}), (std::vector<unsigned char>{0, 0, 0, 0}));
  empty_client.join();
  EXPECT_EQ(reply, "");
}

TEST_F(PipeTransportTest, LargeMessageArrivesWholeBothWays) {
  PipeServer server(kName);
  const std::string big(1 << 20, 'm');
  std::string reply;
  std::thread client([&] { PipeClient(kName).Transact(big, reply); });
  std::string request;
  server.Receive(request);
  server.Reply(request + "!");
  client.join();
  EXPECT_EQ(request, big);
  EXPECT_EQ(reply, big + "!");
}

TEST_F(PipeTransportTest, ProbeLeavesTheServerUndisturbed) {
  EXPECT_FALSE(PipeClient(kName).ServerExists());
  PipeServer server(kName);
  EXPECT_TRUE(PipeClient(kName).ServerExists());
  std::string reply;
  std::thread client([&] { PipeClient(kName).Transact("after the probe", reply); });
  std::string request;
  server.Receive(request);
  server.Reply("served");
  client.join();
  EXPECT_EQ(request, "after the probe");
  EXPECT_EQ(reply, "served");
}

TEST_F(PipeTransportTest, WakeUpEndsABlockedReceiveWithTheEmptyText) {
  PipeServer server(kName);
  std::string request = "not yet";
  std::thread serving([&] { server.Receive(request); });
  server.WakeUp();
  serving.join();
  EXPECT_EQ(request, "");
}

TEST_F(PipeTransportTest, EmptyMessageFromAnotherProcessIsNoWakeUp) {
  PipeServer server(kName);
  const pid_t waker = ::fork();
  ASSERT_GE(waker, 0);
  if (waker == 0) {
    win32::PipeConnection connection;
    const unsigned char empty[4] = {};
    ::_exit(win32::connect_pipe(kName, connection) && connection.write_all(empty, 4) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(waker, &status, 0), waker);
  ASSERT_EQ(WEXITSTATUS(status), 0);

  std::thread client([] {
    std::string reply;
    PipeClient(kName).Transact("real request", reply);
  });
  std::string request;
  server.Receive(request);
  server.Reply("");
  client.join();
  EXPECT_EQ(request, "real request");
}

TEST_F(PipeTransportTest, ServerKeepsServingAfterBadClients) {
  PipeServer server(kName);
  struct BadClient {
    const char* what;
    std::vector<unsigned char> bytes;
    const char* failure;
  };
  const std::vector<BadClient> cases = {
      {"half a length", {5, 0}, "ReadFile (pipe, msg_size)"},
      {"text cut short", {5, 0, 0, 0, 'a', 'b'}, "ReadFile (pipe, msg_content)"},
      {"length past the cap", {0, 0, 0, 0x10}, "ReadFile (pipe, msg_size)"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.what);
    std::thread client([&] {
      win32::PipeConnection connection;
      ASSERT_TRUE(win32::connect_pipe(kName, connection));
      ASSERT_TRUE(connection.write_all(bad.bytes.data(), bad.bytes.size()));
    });
    client.join();
    std::string request;
    const std::string text = what_of([&] { server.Receive(request); });
    EXPECT_THAT(text, StartsWith("System error"));
    EXPECT_THAT(text, EndsWith(std::string("\nas a result of ") + bad.failure));
  }

  // A client that leaves without reading its reply.
  std::thread leaver([] {
    win32::PipeConnection connection;
    ASSERT_TRUE(win32::connect_pipe(kName, connection));
    write_pipe_message(connection, "leaving");
  });
  std::string request;
  server.Receive(request);
  leaver.join();
  (void)what_of([&] { server.Reply(std::string(1 << 20, 'r')); });

  std::string reply;
  std::thread good([&] { PipeClient(kName).Transact("good", reply); });
  server.Receive(request);
  server.Reply("welcome");
  good.join();
  EXPECT_EQ(request, "good");
  EXPECT_EQ(reply, "welcome");
}

TEST_F(PipeTransportTest, FailuresNameTheirStep) {
  EXPECT_THAT(what_of([] {
                std::string reply;
                PipeClient(kName).Transact("anyone?", reply);
              }),
              EndsWith("\nas a result of WaitNamedPipe"));
  PipeServer first(kName);
  EXPECT_THAT(what_of([] { PipeServer second(kName); }), EndsWith("\nas a result of CreateNamedPipe"));
}

TEST_F(PipeTransportTest, ServerThatNeverRepliesMakesTheClientFail) {
  const ScopedPipeTimeout short_wait(50);
  win32::PipeListener silent;
  ASSERT_TRUE(silent.open(kName));
  std::promise<void> client_gave_up;
  std::thread holder([&] {
    win32::PipeConnection connection;
    bool same_process = false;
    ASSERT_TRUE(silent.accept(connection, same_process));
    std::string request;
    read_pipe_message(connection, request);
    client_gave_up.get_future().wait();  // the connection stays open, the reply never comes
  });
  const std::string text = what_of([] {
    std::string reply;
    PipeClient(kName).Transact("hello?", reply);
  });
  client_gave_up.set_value();
  holder.join();
  EXPECT_THAT(text, HasSubstr("timed out"));
  EXPECT_THAT(text, EndsWith("\nas a result of ReadFile (pipe, msg_size)"));
}

}  // namespace
