#include "platform/win32/named_pipe.h"

#include "tests/platform/win32/pipe_test_folder.h"
#include "tests/platform/win32/pipe_timeout.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace win32 {
namespace {

const std::string kName = "\\\\.\\pipe\\TWTest";

using NamedPipeTest = PipeTestFolder;

TEST_F(NamedPipeTest, NameMapsToItsLastComponentInThePrivateFolder) {
  EXPECT_EQ(pipe_socket_path(kName), runtime_ + "/tarnwick/TWTest");
  EXPECT_EQ(pipe_socket_path("TWApp"), runtime_ + "/tarnwick/TWApp");
  for (const char* bad : {"", "\\\\.\\pipe\\", "\\\\.\\pipe\\..", "a/.."}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(pipe_socket_path(bad), "");
    EXPECT_EQ(errno, EINVAL);
  }
  struct stat st{};
  ASSERT_EQ(::stat((runtime_ + "/tarnwick").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(NamedPipeTest, TheTimeOutIsFiveSecondsUnlessTheSettingGivesAWholeNumber) {
  using std::chrono::milliseconds;
  EXPECT_EQ(pipe_io_timeout(), milliseconds(5000));
  const struct {
    const char* setting;
    int expected_ms;
  } cases[] = {{"40", 40}, {"1", 1}, {"0", 5000}, {"-40", 5000}, {"", 5000}, {"40ms", 5000}, {" 40", 5000},
               {"99999999999", 5000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    ::setenv("TW_PIPE_TIMEOUT_MS", c.setting, 1);
    EXPECT_EQ(pipe_io_timeout(), milliseconds(c.expected_ms));
  }
  ::unsetenv("TW_PIPE_TIMEOUT_MS");

  // A peer that connects and sends nothing is given up at the set time-out.
  const ScopedPipeTimeout short_wait(40);
  PipeListener listener;
  ASSERT_TRUE(listener.open(kName));
  PipeConnection client, server;
  ASSERT_TRUE(connect_pipe(kName, client));
  bool same_process = false;
  ASSERT_TRUE(listener.accept(server, same_process));
  char byte = 0;
  const auto started = PipeClock::now();
  EXPECT_FALSE(server.read_exact(&byte, 1));
  EXPECT_EQ(errno, ETIMEDOUT);
  EXPECT_LT(PipeClock::now() - started, milliseconds(2000));
}

TEST_F(NamedPipeTest, FolderOthersMayEnterIsRefused) {
  ASSERT_EQ(::mkdir((runtime_ + "/tarnwick").c_str(), 0755), 0);
  EXPECT_EQ(pipe_folder(), "");
  EXPECT_EQ(errno, EACCES);
  PipeListener listener;
  EXPECT_FALSE(listener.open(kName));
}

TEST_F(NamedPipeTest, OneServerPerNameAndTheNameIsFreeAgainAfterIt) {
  PipeListener first;
  ASSERT_TRUE(first.open(kName));
  PipeListener second;
  EXPECT_FALSE(second.open(kName));
  EXPECT_EQ(errno, EADDRINUSE);
  first = PipeListener();
  EXPECT_TRUE(second.open(kName));
}

TEST_F(NamedPipeTest, SocketLeftByADeadServerIsReplaced) {
  const std::string path = pipe_socket_path(kName);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);  // the file stays behind, as after a crash
  EXPECT_FALSE(pipe_server_exists(kName));

  PipeListener listener;
  ASSERT_TRUE(listener.open(kName));
  PipeConnection client;
  EXPECT_TRUE(connect_pipe(kName, client));
}

TEST_F(NamedPipeTest, ProbeSeesTheServerWithoutConnecting) {
  EXPECT_FALSE(pipe_server_exists(kName));
  PipeListener listener;
  ASSERT_TRUE(listener.open(kName));
  EXPECT_TRUE(pipe_server_exists(kName));

  // The next real client is the first connection the server sees.
  std::thread client([] {
    PipeConnection connection;
    ASSERT_TRUE(connect_pipe(kName, connection));
    ASSERT_TRUE(connection.write_all("A", 1));
  });
  PipeConnection accepted;
  bool same_process = false;
  ASSERT_TRUE(listener.accept(accepted, same_process));
  EXPECT_TRUE(same_process);
  char byte = 0;
  ASSERT_TRUE(accepted.read_exact(&byte, 1));
  EXPECT_EQ(byte, 'A');
  client.join();
}

TEST_F(NamedPipeTest, NobodyServingIsAFailureToConnect) {
  PipeConnection connection;
  EXPECT_FALSE(connect_pipe(kName, connection));
  EXPECT_TRUE(errno == ENOENT || errno == ECONNREFUSED) << errno;
  EXPECT_FALSE(connection.valid());
}

TEST_F(NamedPipeTest, LargeDataArrivesWholeAndEarlyEndIsAFailure) {
  PipeListener listener;
  ASSERT_TRUE(listener.open(kName));
  const std::vector<char> sent(1 << 20, 'x');
  std::thread client([&] {
    PipeConnection connection;
    ASSERT_TRUE(connect_pipe(kName, connection));
    ASSERT_TRUE(connection.write_all(sent.data(), sent.size()));
  });
  PipeConnection accepted;
  bool same_process = false;
  ASSERT_TRUE(listener.accept(accepted, same_process));
  std::vector<char> received(sent.size());
  ASSERT_TRUE(accepted.read_exact(received.data(), received.size()));
  EXPECT_EQ(received, sent);
  client.join();
  char more = 0;
  EXPECT_FALSE(accepted.read_exact(&more, 1));
  EXPECT_EQ(errno, EPIPE);
}

TEST_F(NamedPipeTest, WritingToAPeerThatLeftFailsWithoutASignal) {
  PipeListener listener;
  ASSERT_TRUE(listener.open(kName));
  {
    PipeConnection gone;
    ASSERT_TRUE(connect_pipe(kName, gone));
  }
  PipeConnection accepted;
  bool same_process = false;
  ASSERT_TRUE(listener.accept(accepted, same_process));
  const std::vector<char> data(1 << 20, 'y');
  EXPECT_FALSE(accepted.write_all(data.data(), data.size()));
  EXPECT_TRUE(errno == EPIPE || errno == ECONNRESET) << errno;
}

TEST_F(NamedPipeTest, ProcessOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a child as another user";
  PipeListener listener;
  ASSERT_TRUE(listener.open(kName));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setuid(65534) != 0) ::_exit(2);
    PipeConnection connection;
    ::_exit(connect_pipe(kName, connection) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user's process reached the server";
}

}  // namespace
}  // namespace win32
